/*
 * Turns exceptions into user messages. ClassificaExcecao sorts a caught exception by kind and
 * records its code, text and whether the connection was lost; TraduzExcecao then picks the message
 * box and whether to reconnect. Engine errors use a fixed table by code. Dataset and other errors
 * are matched on phrases of their English text in a fixed order, where the first match wins.
 * TrataErroGravacao separately scans a save error's text for constraint, deadlock and lock
 * phrases, can collect several messages at once, and asks the caller's queries for configuration.
 */
#include "base/TraducaoErros.h"

#include <QHash>
#include <stdexcept>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// These three texts follow every structure-error message, telling the user to update the database
// and TABDEF.
const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComo = QStringLiteral(
    "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kConselho = QStringLiteral(
    "Atualize também as definições das tabelas (\"TABDEF\") pelo atualizador automático do "
    "sistema ou pela área de downloads do site do fornecedor.");

// Informational box with the Atenção caption, used by most rules.
MensagemErro info(const QString& texto) { return {texto, kAtencao, IconeMensagem::Informacao}; }

// reconecta stays false unless a rule asks for it, as the connection-failure rules do.
TraducaoExcecao mostra(const MensagemErro& m, bool reconecta = false) {
  TraducaoExcecao t;
  t.mensagem = m;
  t.reconecta = reconecta;
  return t;
}

// The field name of "...Field 'NOME'...": after the apostrophe that follows "Field ", up to the
// closing apostrophe or the end.
QString campoEntreApostrofos(const QString& m) {
  const int campo = int(m.indexOf(QStringLiteral("Field ")));
  // Without "Field " the search starts at the beginning, so the first apostrophe in the text is
  // used; +6 skips the six characters of "Field ".
  const int abre = int(m.indexOf(u'\'', campo < 0 ? 0 : campo + 6));
  // No apostrophe at all gives an empty name.
  if (abre < 0) return {};
  const int fecha = int(m.indexOf(u'\'', abre + 1));
  // An unclosed name runs to the end: "Field 'NOME" gives NOME.
  return fecha < 0 ? m.mid(abre + 1) : m.mid(abre + 1, fecha - abre - 1);
}

// The table is the text before "Field" less its last two characters: "CADCLI: Field 'X' not found"
// gives CADCLI. Callers call this only after "Field" was found.
QString mensagemEstruturaA(const QString& m) {
  const int campo = int(m.indexOf(QStringLiteral("Field")));
  QString d = m.left(campo);
  d.chop(2);
  return QStringLiteral("O Campo \"") + campoEntreApostrofos(m) +
         QStringLiteral("\" não foi encontrado na tabela ") + d + QStringLiteral("!! ") + u'\r' +
         kAtualize + u'\r' + kComo + QStringLiteral("\r\r") + kConselho;
}

// Same field extraction as above, but points to the structure-correction menu instead of the
// database update.
QString mensagemEstruturaB(const QString& m) {
  return QStringLiteral("O Tipo do Campo \"") + campoEntreApostrofos(m) +
         QStringLiteral("\" foi modificado !!  ") + u'\r' + kAtualize + u'\r' +
         QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                        "Dados\" - \"Correção da Estrutura\"!!!") +
         QStringLiteral("\r\r") + kConselho;
}

// v is the text before the phrase. n lies between the phrase and "The allowed range is". l and h
// lie on either side of the first "to" after that sentence, so "... range is 0 to 100" gives 0 and
// 100. Without "to", h stays empty; without the range sentence, n is the rest of the text.
QString mensagemFaixa(const QString& m) {
  const QString frase = QStringLiteral("is not a valid value for field");
  const QString faixa = QStringLiteral("The allowed range is");
  const int pf = int(m.indexOf(frase));
  const int pr = int(m.indexOf(faixa, pf));
  const QString v = m.left(pf).trimmed();
  QString n, l, h;
  if (pr >= 0) {
    n = m.mid(pf + frase.size(), pr - pf - frase.size()).trimmed();
    const int inicio = pr + int(faixa.size());
    const int to = int(m.indexOf(QStringLiteral("to"), inicio));
    if (to >= 0) {
      l = m.mid(inicio, to - inicio).trimmed();
      h = m.mid(to + 2).trimmed();
    } else {
      l = m.mid(inicio).trimmed();
    }
  } else {
    n = m.mid(pf + frase.size()).trimmed();
  }
  // Two known field names get Portuguese labels; any other name is shown as found.
  if (n == u"PercConsumo") n = QStringLiteral("Percentual de Consumo");
  if (n == u"PercPerda") n = QStringLiteral("Percentual da Perda");
  return QStringLiteral("O Valor Informado de: <") + v +
         QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + n +
         QStringLiteral(">  deve estar entre  <") + l + QStringLiteral(">  e  <") + h +
         QStringLiteral("%>");
}

// "O Campo 'NOME' deve ser preenchido!!" from "Field 'NOME' must have a value": the characters
// from the seventh up to two before the phrase.
QString campoAntesDaFrase(const QString& m, int posFrase) {
  // Fixed offsets expect the text to open with "Field ". In "Field 'NOME' must have a value" the
  // phrase is at 13, the end at 11, and the name is the six characters "'NOME'". A phrase found
  // too early gives an empty name.
  const int inicio = 6;
  const int fim = posFrase - 2;  // inclusive
  return fim >= inicio ? m.mid(inicio, fim - inicio + 1) : QString();
}

// The line after a phrase: what follows the phrase (found without regard to case) and one
// line-break character, up to the next line feed or the end.
QString linhaAposFrase(const QString& m, const QString& fraseMaiuscula) {
  const int p = int(MaiusculasAscii(m).indexOf(fraseMaiuscula));
  if (p < 0) return {};
  int inicio = p + int(fraseMaiuscula.size());
  if (inicio < m.size() && (m[inicio] == u'\n' || m[inicio] == u'\r')) ++inicio;
  int fim = int(m.indexOf(u'\n', inicio));
  if (fim < 0) fim = int(m.size());
  QString linha = m.mid(inicio, fim - inicio);
  if (linha.endsWith(u'\r')) linha.chop(1);
  return linha;
}

// Built once, on first use. Being in this table is what makes an engine error ClienteBanco.
const QHash<qint64, QString>& mensagensPorCodigo() {
  static const QHash<qint64, QString> tabela{
      {335544321, QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte")},
      {335544324, QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa")},
      {335544346, QStringLiteral("Tabelas de Sistema Corrompidas")},
      {335544363,
       QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")},
      {335544375,
       QStringLiteral(
           "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não "
           "foi instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do "
           "Interbase Server não está sendo ativado na inicalização do Windows\rdigite "
           "CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo")},
      {335544402, QStringLiteral("Internal ERROR. ")},
      {335544415, QStringLiteral("Internal ERROR. ")},
      {335544404,
       QStringLiteral("O Banco de Dados está corrompido!\rAnote o módulo do sistema que estava "
                      "em uso e entre em contato com o suporte técnico do seu representante.")},
      {335544451, QStringLiteral("A atualização atual conflita com outro processo na rede\rO "
                                 "Registro pode estar sendo atualizado por outro Usuário")},
      {335544466, QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que "
                                 "dependem dele e que não foram excluídos")},
      {335544472, QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate "
                                 "o Administrador")},
      {335544517, QStringLiteral("Exceção encontrata no banco de dados. ")},
      {335544531, QStringLiteral("Voce não pode entrar com um Registro NULO.")},
      {335544665, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")},
      {335544676, QStringLiteral("Falta de Memória no Servidor Interbase")},
      {335544706, QStringLiteral("O Nome do Servidor não foi Encontrado ")},
      {335544721,
       QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ")},
      {335544722, QStringLiteral("Erro na Conexão de Rede Local ")},
      {335544726, QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")},
      {335544741, QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o "
                                 "responsável pela rede na \rlocalidade selecionada ou tente mais "
                                 "tarde.")},
      {335544751, QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor "
                                 "Interbase é Inválido")},
      {335544753, QStringLiteral("Usuário Já Existente no Interbase")},
      {335544754, QStringLiteral("Erro Adicionando Usuário")},
      {335544755, QStringLiteral("Erro Modificando dados do Usuário")},
      {335544756, QStringLiteral("Erro deletando Usuário do Servidor Interbase")},
  };
  return tabela;
}

// Codes whose message is followed by the error's own text.
bool acrescentaMensagem(qint64 codigo) {
  // For these codes the error's own text is appended straight after the table text, with no
  // separator added.
  switch (codigo) {
    case 335544324:
    case 335544402:
    case 335544415:
    case 335544472:
    case 335544517:
    case 335544706:
    case 335544721:
    case 335544722:
      return true;
    default:
      return false;
  }
}

// The first match wins. An exact "Key violation" gets the warning box, while a longer text
// containing it reaches the later rule that quotes the text. An unmatched non-empty text is shown
// as is; an empty one gives no message.
TraducaoExcecao regraAcessoDados(const QString& m) {
  const QString up = MaiusculasAscii(m);
  // "Field" is matched with its case, while the phrases after it are matched on the uppercase
  // copy.
  if (m.contains(QStringLiteral("Field")) && up.contains(QStringLiteral("NOT FOUND")))
    return mostra({mensagemEstruturaA(m), kErroEstrutura, IconeMensagem::Informacao});
  if (m.contains(QStringLiteral("Field")) &&
      up.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE")))
    return mostra({mensagemEstruturaB(m), kErroEstrutura, IconeMensagem::Informacao});
  if (m == u"Key violation")
    return mostra({QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                   kAtencao, IconeMensagem::Aviso});
  if (m == u"Master has detail records. Cannot delete or modify.")
    return mostra(info(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo "
                                      "utilizado em outro(s) cadastro(s).\r\rVerifique e tente "
                                      "novamente...")));
  if (m.contains(QStringLiteral("a valid date")))
    return mostra(info(QStringLiteral("Data inválida, favor redigitá-la.")));
  if (const int p = int(m.indexOf(QStringLiteral("must have a value"))); p >= 0)
    return mostra(info(QStringLiteral("O Campo ") + campoAntesDaFrase(m, p) +
                       QStringLiteral(" deve ser preenchido!!")));
  if (m.contains(QStringLiteral("Record locked by another user")))
    return mostra(info(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por "
                                      "outro usuário.\r\rVerifique, ou tente mais tarde.")));
  if (m == u"Record/Key deleted")
    return mostra(info(QStringLiteral("Este registro foi excluído por outro usuário!!")));
  if (m.contains(QStringLiteral("Field value required"))) {
    // The name is whatever follows "Field:"; without that marker it is empty.
    const int p = int(m.indexOf(QStringLiteral("Field:")));
    const QString f = p < 0 ? QString() : m.mid(p + 6);
    return mostra(info(QStringLiteral("O Campo ") + f + QStringLiteral(" deve ser preenchido!!")));
  }
  if (m == u"Cannot perform this operation on a closed dataset")
    return mostra(info(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")));
  if (m.contains(QStringLiteral("There is no default printer currently selected")))
    return mostra(info(
        QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")));
  if (m.contains(QStringLiteral("Table does not exist"))) {
    // The file is whatever follows "File:", and empty when that marker is absent.
    const int p = int(m.indexOf(QStringLiteral("File:")));
    return mostra(info(QStringLiteral("O Arquivo não existe. -> ") +
                       (p < 0 ? QString() : m.mid(p + 5))));
  }
  if (m.contains(QStringLiteral("Dataset not in edit or insert mode")))
    return mostra(info(QStringLiteral("O Arquivo não está em modo edição ou inserção!!")));
  if (m.contains(QStringLiteral("Cannot focus a disable")))
    return mostra(
        info(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")));
  if (m.contains(QStringLiteral("empty dataset")))
    return mostra(info(QStringLiteral("Operação inválida em uma tabela vazia!!")));
  if (m.contains(QStringLiteral("Circular datalinks are not")))
    return mostra(info(QStringLiteral("Ocorreu um Circular Datalink!!")));
  if (m.contains(QStringLiteral("is not a valid floating point")))
    return mostra(info(QStringLiteral("Número inválido favor redigitá-lo!")));
  if (m.contains(QStringLiteral("Key violation")))
    return mostra(info(
        QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m));
  if (m.contains(QStringLiteral("Invalid input value.")))
    return mostra(info(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], "
                                      "Pressione [Esc] para retornar o conteúdo anterior")));
  if (m.contains(QStringLiteral("is not a valid value for field")))
    return mostra(info(mensagemFaixa(m)));
  // The only rule here that asks for a reconnect.
  if (up.contains(QStringLiteral("UNABLE TO COMPLETE")))
    return mostra(info(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m), true);
  if (!m.isEmpty()) return mostra(info(m));
  return {};
}

// Fallback for engine errors outside the table and for other exceptions. It always yields a
// message, even for an empty text.
TraducaoExcecao regraOutra(const QString& m) {
  const QString up = MaiusculasAscii(m);
  const QString continuacao = u'\r' + kAtualize + u'\r' + kComo + QStringLiteral("\r\r") + kConselho;
  // Checked before the column rule, so a text naming both an unknown table and an unknown column
  // gets the table message.
  if (up.contains(QStringLiteral("TABLE UNKNOWN")))
    return mostra({QStringLiteral("A Tabela \"") + linhaAposFrase(m, QStringLiteral("TABLE UNKNOWN")) +
                       QStringLiteral("\" não foi encontrada no banco de dados !! ") + continuacao,
                   kErroEstrutura, IconeMensagem::Informacao});
  if (up.contains(QStringLiteral("COLUMN UNKNOWN")))
    return mostra({QStringLiteral("O Campo \"") + linhaAposFrase(m, QStringLiteral("UNKNOWN")) +
                       QStringLiteral("\" não foi encontrado na tabela !! ") + continuacao,
                   kErroEstrutura, IconeMensagem::Informacao});
  if (up.contains(QStringLiteral("UNABLE TO COMPLETE")))
    return mostra(info(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m), true);
  return mostra(info(QStringLiteral("O seguinte erro ocorreu...\rErro:") + m));
}

}  // namespace

// Only a to z are raised; accented letters stay as they are. That is why the search phrases below
// keep lower-case ç and ã.
QString MaiusculasAscii(const QString& texto) {
  QString out = texto;
  for (QChar& c : out)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return out;
}

// Rethrows to dispatch on the dynamic type. std::invalid_argument must be caught before
// std::exception, from which it derives. This function never produces ViolacaoAcesso.
ExcecaoClassificada ClassificaExcecao(std::exception_ptr excecao) {
  try {
    std::rethrow_exception(excecao);
  } catch (const fb::Error& e) {
    // An engine error is ClienteBanco only when its code is in the table; otherwise it is Outra
    // but keeps its code. Lost connection is judged from all the codes the error carries.
    return {CodigoComMensagemPropria(e.code()) ? TipoExcecao::ClienteBanco : TipoExcecao::Outra,
            e.code(), e.message(), ConexaoPerdida(e.codes())};
  } catch (const DataSetError& e) {
    return {TipoExcecao::AcessoDados, 0, e.message()};
  } catch (const std::invalid_argument& e) {
    return {TipoExcecao::Conversao, 0, QString::fromUtf8(e.what())};
  } catch (const std::exception& e) {
    return {TipoExcecao::Outra, 0, QString::fromUtf8(e.what())};
  } catch (...) {
    return {TipoExcecao::Outra, 0, QString()};
  }
}

bool CodigoComMensagemPropria(qint64 codigo) { return mensagensPorCodigo().contains(codigo); }

bool ConexaoPerdida(const QVector<qint64>& codigos) {
  static const qint64 perdida[] = {
      335544648,  // isc_conn_lost
      335544721,  // isc_network_error
      335544726,  // isc_net_read_err
      335544727,  // isc_net_write_err
      335544741,  // isc_lost_db_connection
      335544856,  // isc_att_shutdown
      335544971,  // isc_net_server_shutdown
  };
  // Any one matching code among those the error carries is enough.
  for (qint64 c : codigos)
    for (qint64 p : perdida)
      if (c == p) return true;
  return false;
}

// A lost connection always sets reconecta. An engine error keeps its table message; another kind
// gets the connection-failure text unless its rule already asked to reconnect, which already gave
// that text.
TraducaoExcecao TraduzExcecao(const ExcecaoClassificada& e) {
  TraducaoExcecao t = TraduzExcecao(e.tipo, e.codigo, e.mensagem);
  if (!e.conexaoPerdida) return t;
  if (e.tipo != TipoExcecao::ClienteBanco && !t.reconecta)
    t.mensagem = info(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + e.mensagem);
  t.reconecta = true;
  return t;
}

TraducaoExcecao TraduzExcecao(TipoExcecao tipo, qint64 codigo, const QString& m) {
  switch (tipo) {
    case TipoExcecao::ClienteBanco: {
      const auto it = mensagensPorCodigo().constFind(codigo);
      // A code missing from the table gives an empty translation, that is, no message box.
      if (it == mensagensPorCodigo().cend()) return {};
      return mostra(info(acrescentaMensagem(codigo) ? *it + m : *it));
    }
    case TipoExcecao::AcessoDados:
      return regraAcessoDados(m);
    case TipoExcecao::Conversao:
      return mostra(info(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados "
                                        "digitados estão dentro da faixa permitida! O seguinte "
                                        "Erro Ocorreu:") +
                         m));
    // Gives no message.
    case TipoExcecao::ViolacaoAcesso:
      return {};
    case TipoExcecao::Outra:
      return regraOutra(m);
  }
  return {};
}

namespace {

// Error box with the Erro caption, used by the save rules.
MensagemErro caixaErro(const QString& texto) {
  return {texto, QStringLiteral("Erro"), IconeMensagem::Erro};
}

// A line feed and the characters of `t` from the phrase up to and including the next double
// quote (or to the end).
QString trechoAteAspas(const QString& t, int posicao) {
  const int aspas = int(t.indexOf(u'"', posicao));
  return u'\n' + (aspas < 0 ? t.mid(posicao) : t.mid(posicao, aspas - posicao + 1));
}

}  // namespace

// Unlike the translation rules, every matching rule adds its own message, so one text can produce
// several boxes. The generic box is added only when no rule applied.
ResultadoTrataErro TrataErroGravacao(const QString& t, const ConsultasTrataErro& consultas) {
  ResultadoTrataErro r;
  const QString up = MaiusculasAscii(t);
  bool aplicou = false;

  // All four constraint and table names must appear for the detail-key rule to apply.
  if (up.contains(QStringLiteral("UNQ1_DESCON_DETALHE")) &&
      up.contains(QStringLiteral("_RECEIT_DESCON_DETALHE")) && up.contains(QStringLiteral("_DESCSUB")) &&
      up.contains(QStringLiteral("_SUBORD"))) {
    try {
      const QString receitaDetalhe = consultas.configKepo(QStringLiteral("RECEITA_DETALHE"));
      const QString ctaPagDesco = consultas.configKepo(QStringLiteral("CTA_PAG_DESCO"));
      // Applies when either setting is N; otherwise the rule adds nothing.
      if (receitaDetalhe == u"N" || ctaPagDesco == u"N") {
        r.mensagens << MensagemErro{
            QStringLiteral(
                "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                "pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da "
                "Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta "
                "verificação ocorre independente do Detalhamento da Conta Corrente possuir data "
                "de encerramento. \r\rDescrição do problema: \r") +
                t,
            kAtencao, IconeMensagem::Aviso};
        aplicou = true;
      }
    } catch (...) {
      // A failing configuration query leaves this rule without a message.
      aplicou = false;
    }
  }
  if (up.contains(QStringLiteral("DEADLOCK"))) {
    r.mensagens << MensagemErro{
        QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                       "persistir o problema entre em contato com seu representante ou suporte "
                       "técnico, informando o problema abaixo.\r\rDescrição do problema: \r") +
            t,
        kAtencao, IconeMensagem::Aviso};
    // finaliza is the only flag set here; the caller decides to end the run.
    r.finaliza = true;
    aplicou = true;
  }
  if (const int p = int(up.indexOf(QStringLiteral("VALOR_MENOR_ANULADO"))); p >= 0) {
    r.mensagens << caixaErro(
        QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                       "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                       "Checagem:") +
        trechoAteAspas(t, p));
    aplicou = true;
  }
  // Checked independently of the key rule below, so a text holding both FK_ and PK_ adds both
  // boxes.
  if (const int p = int(up.indexOf(QStringLiteral("FK_"))); p >= 0) {
    r.mensagens << caixaErro(
        QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                       "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                       "chave estrangeira:") +
        trechoAteAspas(t, p));
    aplicou = true;
  }
  // This box quotes the uppercase copy of the text, not the original.
  if (up.contains(QStringLiteral("UNIQUE INDEX")) || up.contains(QStringLiteral("PK_"))) {
    r.mensagens << caixaErro(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro "
                                            "já Existe...\r\rA Operação será cancelada.\r") +
                             up);
    aplicou = true;
  }
  if (up.contains(QStringLiteral("MUST HAVE A VALUE"))) {
    r.mensagens << caixaErro(QStringLiteral(
        "Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    aplicou = true;
  }
  if (up.contains(QStringLiteral("COLUMN UNKNOWN"))) {
    r.mensagens << caixaErro(
        QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de "
                       "Dados...\rEfetuar Atualização do TABDEF...\r\rPode ser Necessário "
                       "Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:") +
        up);
    aplicou = true;
  }
  // Mixed case is needed in these phrases because the uppercase copy keeps ç and ó in lower case.
  if (up.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
      up.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
    try {
      const BloqueioBanco b = consultas.bloqueio();
      // S shows who locked the database and the lock message; any other value shows the raw text
      // alone.
      if (b.BLOQBANCO == u"S")
        r.mensagens << caixaErro(
            QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                           "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                           "bloqueio: ") +
            b.BLOQNOME + u'\r' + QStringLiteral("Mensagem do usuário: ") + b.BLOQMSG +
            QStringLiteral("\r\r") + QStringLiteral("Erro:") + t);
      else
        r.mensagens << caixaErro(t);
      aplicou = true;
    } catch (...) {
      // A failing lock query marks this rule as not applied.
      aplicou = false;
    }
  }
  if (!aplicou) r.mensagens << caixaErro(QStringLiteral("Ocorreram Problemas...\r") + t);
  return r;
}
