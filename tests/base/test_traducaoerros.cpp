// The rules that explain errors in Portuguese.
#include <gtest/gtest.h>

#include "platform/Firebird.h"
#include "base/TraducaoErros.h"
#include "support/TestDatabase.h"

namespace {

// Checks how TraduzExcecao, ClassificaExcecao and TrataErroGravacao turn raw error texts and codes
// into Portuguese messages, each with a title, an icon and flags for reconnecting or ending the
// application. A parameterized table feeds each Caso (exception kind, code, raw message) to
// TraduzExcecao and compares the outcome field by field. Further tests cover the parsing of table
// and field names, real server errors from a throw-away database, and classification of a thrown
// fb::Error into a lost connection. The TrataErroGravacao tests run against stub look-ups from
// consultasFixas, which can be set to throw.
struct Caso {
  const char* nome;
  TipoExcecao tipo;
  qint64 codigo;
  const char* mensagem;
  const char* esperado;  // nullptr: nothing is shown
  const char* titulo;
  IconeMensagem icone;
  bool reconecta;
};

// Each row is one case, and its nome becomes the test name, so names must be unique. Where the
// error code alone decides, the raw message may follow the code's text after a space
// ("codigo_com_mensagem"). When "Key violation" is the whole message, the Aviso icon is used; when
// the message only contains it, the Informacao icon is used and the raw text is appended after
// "\r".
const Caso kCasos[] = {
    {"codigo_conhecido", TipoExcecao::ClienteBanco, 335544665, "violation of PRIMARY KEY",
     "Chave Primária já existente. Regitro não pode ser duplicado", "Atenção",
     IconeMensagem::Informacao, false},
    {"codigo_com_mensagem", TipoExcecao::ClienteBanco, 335544721, "srv:3050",
     "O servidor de rede selecionado no SetupServer não foi encontrado srv:3050", "Atenção",
     IconeMensagem::Informacao, false},
    {"codigo_desconhecido", TipoExcecao::ClienteBanco, 335544999, "x", nullptr, "", {}, false},
    {"key_violation_exata", TipoExcecao::AcessoDados, 0, "Key violation",
     "Não foi possível inserir este Registro. Violação de Chave!!", "Atenção", IconeMensagem::Aviso,
     false},
    {"key_violation_contida", TipoExcecao::AcessoDados, 0, "Key violation.\nPK_X",
     "Violação de chave primária! Código já existe! Verifique! \rKey violation.\nPK_X", "Atenção",
     IconeMensagem::Informacao, false},
    {"campo_obrigatorio", TipoExcecao::AcessoDados, 0, "Field 'NOME' must have a value",
     "O Campo 'NOME' deve ser preenchido!!", "Atenção", IconeMensagem::Informacao, false},
    {"field_value_required", TipoExcecao::AcessoDados, 0, "Field value required. Field:NOME",
     "O Campo NOME deve ser preenchido!!", "Atenção", IconeMensagem::Informacao, false},
    {"data_invalida", TipoExcecao::AcessoDados, 0, "'31/02/2017' is not a valid date",
     "Data inválida, favor redigitá-la.", "Atenção", IconeMensagem::Informacao, false},
    {"tabela_inexistente_dados", TipoExcecao::AcessoDados, 0, "Table does not exist. File:X.XML",
     "O Arquivo não existe. -> X.XML", "Atenção", IconeMensagem::Informacao, false},
    {"faixa", TipoExcecao::AcessoDados, 0,
     "150 is not a valid value for field PercPerda The allowed range is 0 to 100",
     "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve "
     "estar entre  <0>  e  <100%>",
     "Atenção", IconeMensagem::Informacao, false},
    {"conexao_dados", TipoExcecao::AcessoDados, 0, "Unable to complete network request",
     "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request", "Atenção",
     IconeMensagem::Informacao, true},
    {"outra_mensagem_dados", TipoExcecao::AcessoDados, 0, "Algo", "Algo", "Atenção",
     IconeMensagem::Informacao, false},
    {"vazia_dados", TipoExcecao::AcessoDados, 0, "", nullptr, "", {}, false},
    {"conversao", TipoExcecao::Conversao, 0, "'12a' is not a valid integer value",
     "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
     "O seguinte Erro Ocorreu:'12a' is not a valid integer value",
     "Atenção", IconeMensagem::Informacao, false},
    {"violacao_acesso", TipoExcecao::ViolacaoAcesso, 0, "Access violation", nullptr, "", {}, false},
    {"generica", TipoExcecao::Outra, 0, "lock conflict",
     "O seguinte erro ocorreu...\rErro:lock conflict", "Atenção", IconeMensagem::Informacao, false},
    {"conexao_servidor", TipoExcecao::Outra, 0, "Unable to complete network request to host",
     "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host", "Atenção",
     IconeMensagem::Informacao, true},
};

// An empty fixture whose only job is to give TEST_P its parameter type.
class RegrasAppException : public ::testing::TestWithParam<Caso> {};

TEST_P(RegrasAppException, Traduz) {
  const Caso& c = GetParam();
  // The table holds UTF-8 literals with accented letters, so every string is converted with
  // fromUtf8 before comparing.
  const TraducaoExcecao t =
      TraduzExcecao(c.tipo, c.codigo, QString::fromUtf8(c.mensagem));
  // When no text is expected, only the absence of a message is checked, so titulo, icone and
  // reconecta in those rows are never compared.
  if (!c.esperado) {
    EXPECT_FALSE(t.mensagem.has_value());
    return;
  }
  // ASSERT rather than EXPECT, so the optional is never dereferenced when it is empty.
  ASSERT_TRUE(t.mensagem.has_value());
  EXPECT_EQ(t.mensagem->texto, QString::fromUtf8(c.esperado));
  EXPECT_EQ(t.mensagem->titulo, QString::fromUtf8(c.titulo));
  EXPECT_EQ(t.mensagem->icone, c.icone);
  EXPECT_EQ(t.reconecta, c.reconecta);
}

// gtest accepts only letters, digits and underscores in parameter names, which is why every nome
// uses underscores.
INSTANTIATE_TEST_SUITE_P(Tabela, RegrasAppException, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The field name is taken from between the quotes and the table name from the text before ": ".
// Only the start of the message is compared, because more text follows the final "\r\r".
TEST(RegrasAppException, CampoNaoEncontradoNomeiaCampoETabela) {
  const auto t = TraduzExcecao(TipoExcecao::AcessoDados, 0,
                               QStringLiteral("cdsAux: Field 'CODTCE' not found"));
  ASSERT_TRUE(t.mensagem);
  EXPECT_EQ(t.mensagem->titulo, QStringLiteral("ERRO DE ESTRUTURA"));
  EXPECT_TRUE(t.mensagem->texto.startsWith(
      QStringLiteral("O Campo \"CODTCE\" não foi encontrado na tabela cdsAux!! \rAtualize a "
                     "estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
                     "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r")))
      << t.mensagem->texto.toStdString();
}

// The table name is the line right after "Table unknown"; the position line after it must not
// become part of the name.
TEST(RegrasAppException, TabelaDesconhecidaNoInicioDaMensagem) {
  const auto t = TraduzExcecao(TipoExcecao::Outra, 0,
                               QStringLiteral("Table unknown\nTABUNIDADE\nAt line 1, column 15"));
  ASSERT_TRUE(t.mensagem);
  EXPECT_TRUE(t.mensagem->texto.startsWith(
      QStringLiteral("A Tabela \"TABUNIDADE\" não foi encontrada no banco de dados !! \r")));
  EXPECT_EQ(t.mensagem->titulo, QStringLiteral("ERRO DE ESTRUTURA"));
}

// The server's own messages, as the connection layer reports them, name the table and column.
TEST(RegrasAppException, MensagensDoServidorNomeiamTabelaEColuna) {
  // A database with a single table T(A), so one statement names a table that does not exist and
  // another a column that does not exist.
  testsupport::TestDatabase db({}, QStringLiteral("CREATE TABLE T (A INTEGER);"));
  auto con = db.connect();
  // If the statement does not throw, the lambda returns an empty string, so the startsWith checks
  // below fail.
  auto traduz = [&](const char* sql) {
    try {
      con->execute(QString::fromLatin1(sql));
    } catch (const fb::Error& e) {
      EXPECT_FALSE(CodigoComMensagemPropria(e.code()));
      return TraduzExcecao(TipoExcecao::Outra, e.code(), e.message()).mensagem->texto;
    }
    return QString();
  };
  EXPECT_TRUE(traduz("UPDATE NAO_HA SET A = 1")
                  .startsWith(QStringLiteral("A Tabela \"NAO_HA\" não foi encontrada")));
  // A column error carries no table name, so nothing appears between "na tabela" and "!!".
  EXPECT_TRUE(traduz("UPDATE T SET NOME = 1")
                  .startsWith(QStringLiteral("O Campo \"NOME\" não foi encontrado na tabela !! ")));
}

// A lost connection always ends in a reconnect: the network error keeps the message of its code,
// a connection shut down (not in the code table) gets the connection-failure message; other
// database errors do not reconnect.
TEST(RegrasAppException, ConexaoPerdidaSempreReconecta) {
  // A server error can carry several codes, so each case lists all of them. The reconnect decision
  // is checked twice: on the classification and again on the translation made from it.
  const struct {
    QVector<qint64> codigos;
    const char* mensagem;
    bool reconecta;
    const char* inicio;
  } casos[] = {
      {{335544721, 335544726}, "Unable to complete network request to host \"srv\".", true,
       "O servidor de rede selecionado no SetupServer não foi encontrado Unable"},
      {{335544856}, "connection shutdown", true, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown"},
      {{335544726}, "Error reading data from the connection.", true, "Erro Lendo dados da Conexão."},
      {{335544741}, "Connection lost to database", true,
       "Base de Dados está fora do ar."},
      {{335544665, 335545072}, "violation of PRIMARY or UNIQUE KEY", false,
       "Chave Primária já existente."},
      {{335544569, 335544580}, "Dynamic SQL Error\nTable unknown\nX", false, "A Tabela \"X\""},
  };
  for (const auto& c : casos) {
    // ClassificaExcecao takes an exception_ptr, so the error is wrapped with make_exception_ptr as
    // if it had just been caught.
    ExcecaoClassificada e = ClassificaExcecao(
        std::make_exception_ptr(fb::Error(c.codigos, QString::fromUtf8(c.mensagem))));
    EXPECT_EQ(e.conexaoPerdida, c.reconecta) << c.mensagem;
    const TraducaoExcecao t = TraduzExcecao(e);
    EXPECT_EQ(t.reconecta, c.reconecta) << c.mensagem;
    // An ASSERT inside the loop ends the whole test at the first case that produces no message.
    ASSERT_TRUE(t.mensagem) << c.mensagem;
    EXPECT_TRUE(t.mensagem->texto.startsWith(QString::fromUtf8(c.inicio))) << t.mensagem->texto.toStdString();
  }
}

// Builds stub look-ups. The lambdas capture by value, so they remain valid after this function
// returns. bloq is the block flag that bloqueio reports, with a fixed user and note. With falha
// set, both look-ups throw fb::Error, which drives the error path of TrataErroGravacao.
ConsultasTrataErro consultasFixas(QString config, QString bloq, bool falha = false) {
  ConsultasTrataErro c;
  c.configKepo = [=](const QString&) -> QString {
    if (falha) throw fb::Error(QStringLiteral("sem conexão"));
    return config;
  };
  c.bloqueio = [=]() -> BloqueioBanco {
    if (falha) throw fb::Error(QStringLiteral("sem conexão"));
    return {bloq, QStringLiteral("MARIA"), QStringLiteral("Fechamento")};
  };
  return c;
}

// The text names both a foreign-key and a primary-key constraint, so two messages are expected.
// The constraint name in the first message keeps the closing quote found after FK_DESPES_1.
TEST(TrataErroGravacao, FkEPkNoMesmoTextoDaoDuasMensagens) {
  const QString t = QStringLiteral(
      "violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\" and PK_DESPES");
  const auto r = TrataErroGravacao(t, consultasFixas({}, {}));
  ASSERT_EQ(r.mensagens.size(), 2);
  EXPECT_EQ(r.mensagens[0].texto,
            QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você "
                           "está tentando alterar ou excluir...\rA Operação será cancelada.\r\r "
                           "Erro de chave estrangeira:\nFK_DESPES_1\""));
  EXPECT_EQ(r.mensagens[0].titulo, QStringLiteral("Erro"));
  EXPECT_EQ(r.mensagens[0].icone, IconeMensagem::Erro);
  // The second message ends with the whole raw text in upper case.
  EXPECT_TRUE(r.mensagens[1].texto.endsWith(t.toUpper()));
  EXPECT_FALSE(r.finaliza);
}

TEST(TrataErroGravacao, DeadlockFinalizaAAplicacao) {
  // A deadlock gives exactly one message with a warning icon and sets finaliza.
  const auto r = TrataErroGravacao(QStringLiteral("deadlock\nupdate conflicts"), consultasFixas({}, {}));
  ASSERT_EQ(r.mensagens.size(), 1);
  EXPECT_TRUE(r.finaliza);
  EXPECT_TRUE(r.mensagens[0].texto.startsWith(
      QStringLiteral("Ocorreram Problemas e o sistema será finalizado!")));
  EXPECT_EQ(r.mensagens[0].icone, IconeMensagem::Aviso);
}

TEST(TrataErroGravacao, BancoBloqueadoLeOMotivo) {
  const QString t = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
  // With the flag "S", the message reports the user ("MARIA") and the note ("Fechamento") from the
  // stub, then the raw text after "Erro:". With "N", the raw text is shown alone.
  const auto r = TrataErroGravacao(t, consultasFixas({}, QStringLiteral("S")));
  ASSERT_EQ(r.mensagens.size(), 1);
  EXPECT_EQ(r.mensagens[0].texto,
            QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                           "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                           "bloqueio: MARIA\rMensagem do usuário: Fechamento\r\rErro:") +
                t);
  const auto naoBloqueado = TrataErroGravacao(t, consultasFixas({}, QStringLiteral("N")));
  ASSERT_EQ(naoBloqueado.mensagens.size(), 1);
  EXPECT_EQ(naoBloqueado.mensagens[0].texto, t);
}

// When both look-ups throw, the exception does not reach the caller; the result is the generic
// prefix followed by the text.
TEST(TrataErroGravacao, FalhaNaConsultaLevaAMensagemGenerica) {
  const QString t = QStringLiteral("FALHA CATASTRóFICA");
  const auto r = TrataErroGravacao(t, consultasFixas({}, {}, true));
  ASSERT_EQ(r.mensagens.size(), 1);
  EXPECT_EQ(r.mensagens[0].texto, QStringLiteral("Ocorreram Problemas...\r") + t);
}

// The configuration value decides the message: "N" gives the detailed unique-key message, "S" does
// not.
TEST(TrataErroGravacao, DetalhamentoSoQuandoParametroN) {
  const QString t =
      QStringLiteral("UNQ1_DESCON_DETALHE FK_RECEIT_DESCON_DETALHE X_DESCSUB Y_SUBORD");
  const auto comN = TrataErroGravacao(t, consultasFixas(QStringLiteral("N"), {}));
  ASSERT_GE(comN.mensagens.size(), 1);
  EXPECT_TRUE(comN.mensagens[0].texto.startsWith(
      QStringLiteral("Violação de Chave Única de Detalhamento")));
  const auto comS = TrataErroGravacao(t, consultasFixas(QStringLiteral("S"), {}));
  ASSERT_GE(comS.mensagens.size(), 1);
  // With "S", the test only rules out the detailed message and does not pin down which message
  // replaces it.
  EXPECT_FALSE(comS.mensagens[0].texto.startsWith(QStringLiteral("Violação de Chave Única")));
}

TEST(TrataErroGravacao, TextoQualquerDaAMensagemGenerica) {
  const auto r = TrataErroGravacao(QStringLiteral("algo"), consultasFixas({}, {}));
  ASSERT_EQ(r.mensagens.size(), 1);
  EXPECT_EQ(r.mensagens[0].texto, QStringLiteral("Ocorreram Problemas...\ralgo"));
}

TEST(MaiusculasAscii, SoLetrasAscii) {
  // Only ASCII letters are upper-cased; "ç" and "ã" stay as they are.
  EXPECT_EQ(MaiusculasAscii(QStringLiteral("Operação não")), QStringLiteral("OPERAçãO NãO"));
}

}  // namespace
