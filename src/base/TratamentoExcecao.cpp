/*
 * Connects the translation rules to the screen and the database. TrataExcecao classifies and
 * translates an exception, shows the message through IMensagens and only then runs the caller's
 * reconnection. MostraErroGravacao passes a post error's text, together with the reads built by
 * ConsultasDaBase, to TrataErroGravacao. It then shows each message in order, and only after all
 * of them throws FimDaAplicacao for a deadlock.
 */
#include "base/TratamentoExcecao.h"

#include "platform/Firebird.h"
#include "base/Configuracao.h"

TraducaoExcecao TrataExcecao(std::exception_ptr excecao, IMensagens& mensagens,
                             const std::function<void()>& reconecta) {
  const TraducaoExcecao t = TraduzExcecao(ClassificaExcecao(excecao));
  if (t.mensagem) mensagens.Mostra(t.mensagem->texto, t.mensagem->titulo, t.mensagem->icone);
  // Runs only when the rules ask for it and a reconnection was given. A database error here is
  // swallowed, but any other exception leaves this function.
  if (t.reconecta && reconecta) {
    try {
      reconecta();
    } catch (const fb::Error&) {
      // Still no connection: the next operation reports it again.
    }
  }
  return t;
}

ConsultasTrataErro ConsultasDaBase() {
  auto conecta = [] {
    auto p = ParametrosConexao();
    const QString dll = LeIniKepo(QStringLiteral("DLL"));
    // An empty DLL entry in the suite's INI file falls back to the default client library name.
    p.clientLibrary = dll.isEmpty() ? QStringLiteral("fbclient.dll") : dll;
    return p;
  };
  ConsultasTrataErro consultas;
  // Each call opens its own connection from fresh parameters, apart from the main connection. With
  // no matching row the value is empty.
  consultas.configKepo = [conecta](const QString& parametro) {
    fb::Connection c(conecta());
    c.open();
    fb::Query q(c, QStringLiteral("SELECT A.* FROM CONFIG_KEPO A WHERE A.modulo = 'CONTAS' AND "
                                  "A.parametro = ? "));
    q.bindAll({parametro});
    q.open();
    return q.next() ? q.value(QStringLiteral("VALOR")).toString().trimmed() : QString();
  };
  consultas.bloqueio = [conecta] {
    fb::Connection c(conecta());
    c.open();
    fb::Query q(c, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    q.open();
    BloqueioBanco b;
    // With no CADCLI row every field stays empty, and of the three only BLOQBANCO is trimmed.
    if (q.next()) {
      b.BLOQBANCO = q.value(0).toString().trimmed();
      b.BLOQNOME = q.value(1).toString();
      b.BLOQMSG = q.value(2).toString();
    }
    return b;
  };
  return consultas;
}

void MostraErroGravacao(const QString& texto, IMensagens& mensagens,
                        const std::function<void()>& antesDeCada) {
  const ResultadoTrataErro r = TrataErroGravacao(texto, ConsultasDaBase());
  for (const MensagemErro& m : r.mensagens) {
    if (antesDeCada) antesDeCada();
    mensagens.Mostra(m.texto, m.titulo, m.icone);
  }
  // The deadlock's end carries the first message shown, or the raw text when the rules gave no
  // message.
  if (r.finaliza) throw FimDaAplicacao(r.mensagens.isEmpty() ? texto : r.mensagens.first().texto);
}

QString TextoDoErro(std::exception_ptr excecao) { return ClassificaExcecao(excecao).mensagem; }
