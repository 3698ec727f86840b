#pragma once
// The rules that turn an unexpected error into a message in Portuguese: the application-wide
// handler (`AppException`) and the explanation of dataset post errors (`TrataErroGravacao`).
// Pure functions: the error goes in, the message boxes to show come out. Showing them, and
// reconnecting or ending the application, is the caller's job.

#include <QString>
#include <QVector>
#include <exception>
#include <functional>
#include <optional>

#include "base/Mensagem.h"

// Kind of an error as the handler tells them apart.
enum class TipoExcecao {
  ClienteBanco,    // the database client library, with a Firebird error code
  AcessoDados,     // the data-access layer (datasets and their fields)
  Conversao,       // a text that is not a date or number
  ViolacaoAcesso,  // a program fault: no message
  Outra,           // anything else, including errors reported by the database server
};

struct MensagemErro {
  QString texto;
  QString titulo;
  IconeMensagem icone = IconeMensagem::Informacao;
};

struct TraducaoExcecao {
  std::optional<MensagemErro> mensagem;  // nothing to show when empty
  bool reconecta = false;                // close and open the main connection again
};

// An exception as the handler sees it: its kind, its Firebird code (0 when none), its message.
struct ExcecaoClassificada {
  TipoExcecao tipo = TipoExcecao::Outra;
  qint64 codigo = 0;
  QString mensagem;
  // The database connection itself is gone (network failure, server shut down, the attachment
  // killed): whatever the message, the handler reconnects after it.
  bool conexaoPerdida = false;
};
// Database errors with a code the handler explains by itself are client-library errors; every
// other database error is a server error, explained by its message.
ExcecaoClassificada ClassificaExcecao(std::exception_ptr excecao);

// The codes that the handler explains by themselves (client library errors).
bool CodigoComMensagemPropria(qint64 codigo);

// Whether a Firebird status vector says that the connection is lost (connection lost, network
// error, read or write failure on the connection, connection shutdown, server shutdown).
bool ConexaoPerdida(const QVector<qint64>& codigos);

// `AppException`: the first rule that applies decides.
TraducaoExcecao TraduzExcecao(TipoExcecao tipo, qint64 codigo, const QString& mensagem);
// The same for a classified exception: a lost connection is always reconnected, after the
// message of its code when the code table has one, else after the connection-failure message
// ("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" and the database's message).
TraducaoExcecao TraduzExcecao(const ExcecaoClassificada& excecao);

// The ASCII letters a to z turned into A to Z, other characters unchanged (so "ç" and "ã" stay
// in lower case, as the phrases matched against this upper case expect).
QString MaiusculasAscii(const QString& texto);

// What `TrataErroGravacao` needs from a separate connection to the year's database. Each read
// may throw; an error there is caught by the rules.
struct BloqueioBanco {
  QString BLOQBANCO, BLOQNOME, BLOQMSG;
};
struct ConsultasTrataErro {
  // VALOR of CONFIG_KEPO for module 'CONTAS' and the parameter ("RECEITA_DETALHE" or
  // "CTA_PAG_DESCO", never a person's text), trimmed.
  std::function<QString(const QString& parametro)> configKepo;
  std::function<BloqueioBanco()> bloqueio;
};

struct ResultadoTrataErro {
  QVector<MensagemErro> mensagens;  // in the order they are shown
  bool finaliza = false;            // a deadlock: the application ends after the messages
};

// `TrataErroGravacao`: each check that applies adds its message; the generic one when none did.
ResultadoTrataErro TrataErroGravacao(const QString& texto, const ConsultasTrataErro& consultas);
