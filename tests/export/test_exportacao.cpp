// The export run against throw-away installations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "export/ExportacaoSagres.h"
#include "platform/DataPacket.h"
#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// Drives the export run end to end on a throw-away installation, which monta builds anew for each
// test with its own database, output folder and message recorder. Tests choose a period through
// the environment's chooser, set selection fields directly and call GeraArquivos. They then
// inspect the result code, the recorded messages, the front end's focus and progress, the output
// folder and database rows. Two parameter tables cover selections that must stop the run before
// any file is written, and the second also checks that settings, error list and insertion dates
// stay as they were. The remaining tests cover locking, cancellation, error de-duplication, status
// rows, sizes and a concurrent external run.
class Exportacao : public ::testing::Test {
 protected:
  // extra is SQL added to the fixture; passing false for comSubelementos builds the installation
  // without subelements, which the sem_subelementos case needs.
  void monta(const QString& extra = {}, bool comSubelementos = true) {
    amb = std::make_unique<AmbienteExportacao>(extra, comSubelementos);
  }
  std::unique_ptr<AmbienteExportacao> amb;
};

// Month 0 starts DtIni on 2 January while sDtIni still reads 01.01, and both end on 31 January.
TEST_F(Exportacao, EstadoDoPeriodoOrcamentoMesEDia) {
  monta();
  amb->escolha->EscolheMes(0);
  EXPECT_EQ(amb->run->estado.DtIni, QDate(2017, 1, 2));
  EXPECT_EQ(amb->run->estado.DtFim, QDate(2017, 1, 31));
  EXPECT_EQ(amb->run->estado.sDtIni, QStringLiteral("'01.01.2017'"));
  EXPECT_EQ(amb->run->estado.sDtFim, QStringLiteral("'31.01.2017'"));
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::Sucesso);
  // PREFIXO is unit 201001 followed by month 01 and year 2017; COMPETENCIA is month and year
  // alone, and the text path is the output folder plus the prefix.
  EXPECT_EQ(amb->run->estado.PREFIXO, QStringLiteral("201001012017"));
  EXPECT_EQ(amb->run->estado.COMPETENCIA, QStringLiteral("012017"));
  EXPECT_EQ(amb->run->estado.CaminhoTXT, amb->saida + QStringLiteral("201001012017"));

  // February 2017 has no leap day, so the period ends on the 28th.
  amb->escolha->EscolheMes(2);
  EXPECT_EQ(amb->run->estado.DtIni, QDate(2017, 2, 1));
  EXPECT_EQ(amb->run->estado.sDtFim, QStringLiteral("'28.02.2017'"));

  // In daily mode both ends are the chosen day, and the prefix gains the day: 201001 + 15 + 03 +
  // 2017.
  amb->escolha->DefineData(QDate(2017, 3, 15));
  amb->escolha->DefineDiario(true);
  EXPECT_EQ(amb->run->estado.sDtIni, QStringLiteral("'15.03.2017'"));
  EXPECT_EQ(amb->run->estado.sDtFim, QStringLiteral("'15.03.2017'"));
  amb->run->GeraArquivos();
  EXPECT_EQ(amb->run->estado.PREFIXO, QStringLiteral("20100115032017"));
  EXPECT_EQ(amb->run->estado.COMPETENCIA, QStringLiteral("032017"));
}

TEST_F(Exportacao, PreSelecoes) {
  monta();
  const auto& marcados = amb->run->selecao.marcados;
  amb->escolha->EscolheMes(0);
  EXPECT_TRUE(marcados[0] && marcados[1] && marcados[2]);
  // From month 3, every available file is checked except those in foraDoMensal.
  amb->escolha->EscolheMes(3);
  const QList<int> foraDoMensal{3, 8, 11, 12, 13, 14, 15, 16, 17, 37};
  // Every file that is part of the module, except the ones the monthly send leaves out.
  for (int i = 0; i < kTotalArquivos; ++i) {
    // A file is part of the module only when its entry in ItensArquivo has a generator.
    const bool disponivel = bool(ItensArquivo()[i].gerador);
    const bool foraDoMes = foraDoMensal.contains(i);
    EXPECT_EQ(marcados[size_t(i)], disponivel && !foraDoMes) << i;
  }
  amb->escolha->MarcarTodos();  // March: "01", "11" and "31" stay out
  EXPECT_FALSE(marcados[0]);
  EXPECT_FALSE(marcados[10]);
  EXPECT_FALSE(marcados[30]);
  EXPECT_TRUE(marcados[1]);
  // In January, MarcarTodos does check file 0, unlike in March.
  amb->escolha->EscolheMes(1);
  amb->escolha->MarcarTodos();
  EXPECT_TRUE(marcados[0]);
  amb->escolha->DesmarcarTodos();
  for (bool m : marcados) EXPECT_FALSE(m);
  // After clearing everything, switching to daily checks only the available files of the daily
  // list, which is foraDoMensal without 3 and 8.
  amb->escolha->DefineDiario(true);
  const QList<int> diarios{11, 12, 13, 14, 15, 16, 17, 37};
  for (int i = 0; i < kTotalArquivos; ++i)
    EXPECT_EQ(marcados[size_t(i)], bool(ItensArquivo()[i].gerador) && diarios.contains(i));
  // A file that is not part of the module cannot be checked.
  for (int i = 0; i < kTotalArquivos; ++i)
    if (!ItensArquivo()[i].gerador) {
      // Marca answers false for such a file and its flag stays clear.
      EXPECT_FALSE(amb->escolha->Marca(i, true));
      EXPECT_FALSE(marcados[size_t(i)]);
    }
}

// One row of the Precondicoes table: the environment to build, the period and selection to apply,
// and the message and focused field the stopped run must produce.
struct CasoPrecondicao {
  const char* nome;
  const char* sql;          // added to the fixture
  // Passed inverted to monta, so true builds without subelements.
  bool semSubelementos;
  int mes;                  // -1: none chosen
  // Entity and unit are set verbatim, spaces included, so blank codes test trimming as well.
  const char* empresa;
  const char* unidade;
  const char* mensagem;     // beginning of the message
  // Field the front end must focus after the message; Nenhum when the fault lies in the data
  // rather than in an input.
  CampoFoco foco;
};

class Precondicoes : public Exportacao, public ::testing::WithParamInterface<CasoPrecondicao> {};

TEST_P(Precondicoes, ParamComAMensagem) {
  const CasoPrecondicao& c = GetParam();
  monta(QString::fromUtf8(c.sql), !c.semSubelementos);
  if (c.mes >= 0) amb->escolha->EscolheMes(c.mes);
  amb->run->selecao.empresa = QString::fromUtf8(c.empresa);
  amb->run->selecao.unidade = QString::fromUtf8(c.unidade);
  // Every case must stop as Interrompida with exactly one message and leave the output folder
  // without files.
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::Interrompida);
  // On failure, the streamed text shows every recorded message, joined by '|'.
  ASSERT_EQ(amb->msg.mensagens.size(), 1) << amb->textosDasMensagens().join(u'|').toStdString();
  EXPECT_TRUE(amb->msg.mensagens[0].texto.startsWith(QString::fromUtf8(c.mensagem)))
      << amb->msg.mensagens[0].texto.toStdString();
  EXPECT_EQ(amb->frente.foco, c.foco);
  EXPECT_TRUE(QDir(amb->saida).entryList(QDir::Files).isEmpty());
}

// Rows cover no month, missing subelements, a payment order with no commitment detail, a blank
// entity, a budget unit whose expense item lacks a code relation, a blank unit, and units with
// letters or a path; the lambda turns each nome into the test name.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Precondicoes,
    ::testing::Values(
        CasoPrecondicao{"sem_mes", "", false, -1, "1", "201001", "Escolha o Mês de Referência !",
                        CampoFoco::Mes},
        CasoPrecondicao{"sem_subelementos", "", true, 3, "1", "201001",
                        "Para essa versão do Sagres é necessário um arquivo de parâmetros",
                        CampoFoco::Nenhum},
        CasoPrecondicao{"pagamento_sem_rateio",
                        "INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, VALOR) VALUES (7, 1, "
                        "'2017-03-10', 'S', 10);",
                        false, 3, "1", "201001",
                        "Foram encontrados alguns pagamentos sem especificação do empenho!",
                        CampoFoco::Nenhum},
        CasoPrecondicao{"entidade_em_branco", "", false, 3, "  ", "201001",
                        "Entidade Contábil,\rNão Pode Ficar Vázio!", CampoFoco::Entidade},
        CasoPrecondicao{"unidade_sem_codigo",
                        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', "
                        "'001', '03', '01.03', 'SEM CODIGO');"
                        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '01.03', 'N');",
                        false, 3, "1", "201001",
                        "O Relacionamento de Undiades Orçamentárias Não Está Completo!",
                        CampoFoco::Nenhum},
        CasoPrecondicao{"unidade_gestora_em_branco", "", false, 3, "1", " ",
                        "Unidade Gestora,\rNão Pode Ficar Vázio!", CampoFoco::Unidade},
        // Letters or signs in the unit: its own message, before the unit reaches a query or a
        // file name.
        CasoPrecondicao{"unidade_gestora_com_letras", "", false, 3, "1", "20A001",
                        "Unidade Gestora Inválida!\rO Código da Unidade Gestora Deve Ter Apenas "
                        "Números.",
                        CampoFoco::Unidade},
        CasoPrecondicao{"unidade_gestora_com_caminho", "", false, 3, "1", "../201001",
                        "Unidade Gestora Inválida!", CampoFoco::Unidade}),
    [](const auto& info) { return std::string(info.param.nome); });

// A selection the run cannot use is refused before anything is written or saved: no file, no new
// error list, the module's settings as they were (folder and managing unit are kept only once a
// run accepted them).
struct CasoSelecao {
  const char* nome;
  // Any value from 0 to 12 goes to EscolheMes; -1 switches to a daily run on dia instead.
  int mes;             // 0 to 12; -1: the day below, daily
  // Day in dd/MM/yyyy form, read only when mes is -1.
  const char* dia;
  const char* empresa;
  const char* unidade;
  const char* caminho;  // added to the output folder
  // Expected start of the only message recorded.
  const char* mensagem;
  CampoFoco foco;
};

class SelecaoRecusada : public Exportacao, public ::testing::WithParamInterface<CasoSelecao> {};

TEST_P(SelecaoRecusada, NadaEGravado) {
  const CasoSelecao& c = GetParam();
  // A line inserted in February: a January run that went ahead would date it 01.01.
  monta(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DT_INSERIR) "
                       "VALUES (1, 1, '01.02', 'N', '2017-02-10');"));
  // Saving 201001 in the settings file first means a later rewrite by the run would change its
  // bytes.
  const QString ini = ArquivoTcepbParam();
  IniFile(ini).writeString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("201001"));
  // Reads a file whole; a missing file reads as a fixed marker, so a file absent both before and
  // after still compares equal.
  const auto bytes = [](const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
  };
  const QByteArray iniAntes = bytes(ini);
  const QString log = PastaPrograma() + QStringLiteral("LOG_ERROS.XML");
  const QByteArray logAntes = bytes(log);
  // One string with every DESDIS insertion date, '-' for nulls, so any reset of those dates
  // changes it.
  const QString insercoes = QStringLiteral("SELECT LIST(COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-')) FROM DESDIS");
  const QVariant insercoesAntes = amb->dm->Conexao.scalar(insercoes);
  if (c.mes >= 0) {
    amb->escolha->EscolheMes(c.mes);
  } else {
    amb->escolha->DefineData(QDate::fromString(QString::fromLatin1(c.dia), QStringLiteral("dd/MM/yyyy")));
    amb->escolha->DefineDiario(true);
  }
  amb->run->selecao.empresa = QString::fromUtf8(c.empresa);
  amb->run->selecao.unidade = QString::fromUtf8(c.unidade);
  // The case's path is appended to the output folder; most cases add nothing.
  amb->run->selecao.caminho = amb->saida + QString::fromUtf8(c.caminho);
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::Interrompida);
  ASSERT_EQ(amb->msg.mensagens.size(), 1) << amb->textosDasMensagens().join(u'|').toStdString();
  EXPECT_TRUE(amb->msg.mensagens[0].texto.startsWith(QString::fromUtf8(c.mensagem)))
      << amb->msg.mensagens[0].texto.toStdString();
  EXPECT_EQ(amb->msg.mensagens[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(amb->frente.foco, c.foco);
  EXPECT_TRUE(QDir(amb->saida).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(bytes(ini), iniAntes);
  EXPECT_EQ(bytes(log), logAntes);
  // January's registers were not reset either.
  EXPECT_EQ(amb->dm->Conexao.scalar(insercoes), insercoesAntes);
}

// The entity and folder cases run in January, the month whose run would reset insertion dates; the
// folder case adds a name with a character outside the ANSI code page, and the day case picks a
// date of 2016 against the 2017 exercise.
INSTANTIATE_TEST_SUITE_P(
    Tabela, SelecaoRecusada,
    ::testing::Values(
        CasoSelecao{"entidade_inexistente", 1, "", "9", "201001", "",
                    "Entidade Contábil 9 Não Cadastrada!\rInforme uma Entidade Contábil Existente.",
                    CampoFoco::Entidade},
        CasoSelecao{"entidade_com_letras", 3, "", "1a", "201001", "",
                    "Entidade Contábil \"1a\" Inválida!\rInforme o Código (Número) da Entidade "
                    "Contábil.",
                    CampoFoco::Entidade},
        CasoSelecao{"unidade_sem_entidade", 3, "", "1", "999999", "",
                    "Nenhuma Entidade Contábil Está Relacionada à Unidade Gestora 999999!\rVerifique "
                    "o Código ou Utilize o Menu:\r   > Relacionamento das Tabelas\r   >> "
                    "Relacionamento das Entidades Contábeis (KEPO - SAGRES)",
                    CampoFoco::Unidade},
        CasoSelecao{"dia_de_outro_ano", -1, "15/03/2016", "1", "201001", "",
                    "A Data 15/03/2016 Não Pertence ao Exercício 2017!", CampoFoco::Data},
        CasoSelecao{"pasta_fora_do_ansi", 1, "", "1", "201001", "remessa\u4e2d/",
                    "A Pasta de Saída \"", CampoFoco::Pasta}),
    [](const auto& info) { return std::string(info.param.nome); });

// The database failing inside the checks (a procedure missing) ends the run as a database failure,
// not as a check that found a problem in the figures.
TEST_F(Exportacao, FalhaDoBancoNasVerificacoesNaoEParadaDeVerificacao) {
  // Dropping CONCILIA makes a check fail inside the database; the first verification line must
  // then start with "Erro: " and no file may be written.
  monta(QStringLiteral("DROP PROCEDURE CONCILIA;"));
  amb->escolha->EscolheMes(3);
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::FalhaBanco);
  EXPECT_TRUE(amb->frente.verificacao.value(0).startsWith(QStringLiteral("Erro: ")));
  EXPECT_TRUE(QDir(amb->saida).entryList(QDir::Files).isEmpty());
}

TEST_F(Exportacao, JaneiroReiniciaADataDeInsercao) {
  monta(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DT_INSERIR) VALUES (1, 1, "
                       "'01.02', 'N', '2016-11-20');"));
  // A March run leaves the February line's 20 November 2016 date untouched.
  amb->escolha->EscolheMes(3);
  amb->run->GeraArquivos();
  EXPECT_EQ(amb->dm->Conexao.scalar(QStringLiteral("SELECT DT_INSERIR FROM DESDIS")).toDate(),
            QDate(2016, 11, 20));
  // A January run resets the same date to 1 January 2017.
  amb->escolha->EscolheMes(1);
  amb->run->GeraArquivos();
  EXPECT_EQ(amb->dm->Conexao.scalar(QStringLiteral("SELECT DT_INSERIR FROM DESDIS")).toDate(),
            QDate(2017, 1, 1));
}

TEST_F(Exportacao, TravaDepoisDoMesNaoDepoisDoDia) {
  monta();
  amb->escolha->DefineData(QDate(2017, 3, 15));
  amb->escolha->DefineDiario(true);
  amb->run->GeraArquivos();
  // A daily run for 15 March leaves TRAVA null.
  EXPECT_TRUE(amb->dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
  amb->escolha->DefineDiario(false);
  amb->escolha->EscolheMes(3);
  // Nothing new in March: the files have no data, and the period is locked all the same.
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::NadaExportado);
  EXPECT_EQ(amb->msg.mensagens.last().texto, QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
  // The monthly March run sets TRAVA to 31 March even with nothing exported, for entity 1 only.
  EXPECT_EQ(amb->dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
            QDate(2017, 3, 31));
  EXPECT_TRUE(amb->dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2")).isNull());
}

TEST_F(Exportacao, CancelarAntesDaGeracaoNaoEscreveNada) {
  monta();
  amb->escolha->EscolheMes(3);
  // The run calls aoRespirar at its pauses; cancelling at the first one stops before generation
  // with a single message.
  amb->frente.aoRespirar = [&] { amb->run->Cancela(); };
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::Cancelada);
  ASSERT_EQ(amb->msg.mensagens.size(), 1);
  EXPECT_EQ(amb->msg.mensagens[0].texto, QStringLiteral("Operação Cancelada!!"));
  EXPECT_TRUE(QDir(amb->saida).entryList(QDir::Files).isEmpty());
}

TEST_F(Exportacao, CancelarDuranteAGeracaoTerminaOArquivoETrava) {
  monta();
  amb->escolha->EscolheMes(3);
  int respiros = 0;
  // The first pause is before the generation (step 14); the second is the first status row.
  amb->frente.aoRespirar = [&] {
    // The second pause is the first status row, so exactly one file gets finished.
    if (++respiros == 2) amb->run->Cancela();
  };
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::Cancelada);
  EXPECT_EQ(amb->msg.mensagens.last().texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
  EXPECT_EQ(amb->msg.mensagens.last().titulo, QStringLiteral("Gerando Arquivo"));
  // The current file was finished; the next ones were not started.
  ASSERT_EQ(amb->run->Status().size(), 1);
  // That file is the March prefix 201001032017 plus UnidadeOrcamentaria.
  EXPECT_EQ(amb->run->Status()[0].ARQ, QStringLiteral("201001032017UnidadeOrcamentaria.txt"));
  EXPECT_EQ(amb->dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
            QDate(2017, 3, 31));
}

// Errors are kept per type and key with case ignored: (PROGRAMAS, Gestão) and (programas, GESTÃO)
// collapse to A, and the empty key folds D into C, keeping the first of each.
TEST_F(Exportacao, ErrosSaoUnicosPorTipoEChaveSemDistinguirCaixa) {
  monta();
  amb->run->ESCREVE_ERRO(3, QStringLiteral("PROGRAMAS"), QStringLiteral("Gestão"), QStringLiteral("A"),
                    QStringLiteral("x"));
  amb->run->ESCREVE_ERRO(3, QStringLiteral("programas"), QStringLiteral("GESTÃO"), QStringLiteral("B"),
                    QStringLiteral("y"));
  amb->run->ESCREVE_ERRO(3, QStringLiteral("PROGRAMAS"), QString(), QStringLiteral("C"), QStringLiteral("z"));
  amb->run->ESCREVE_ERRO(3, QStringLiteral("PROGRAMAS"), QString(), QStringLiteral("D"), QStringLiteral("z"));
  ASSERT_EQ(amb->run->Erros().entradas().size(), 2);
  EXPECT_EQ(amb->run->Erros().entradas()[0].ERRO, QStringLiteral("A"));
  EXPECT_EQ(amb->run->Erros().entradas()[1].ERRO, QStringLiteral("C"));
  EXPECT_TRUE(amb->run->estado.HOUVE_ERRO);
  // The percentage reported after an error is 70 before ZARID/PNLERRO is written and 40 after, so
  // the setting is read on each call.
  EXPECT_EQ(amb->frente.ultimoPercentual, 70);
  IniFile(ArquivoTcepbParam()).writeString(QStringLiteral("ZARID"), QStringLiteral("PNLERRO"), QStringLiteral("40"));
  amb->run->ESCREVE_ERRO(3, QStringLiteral("ACAO"), QString(), QStringLiteral("E"), QStringLiteral("z"));
  EXPECT_EQ(amb->frente.ultimoPercentual, 40);
}

TEST_F(Exportacao, StatusZeroApagaOArquivoMasMantemALinha) {
  monta();
  const QString arq = QStringLiteral("201001032017Programas.txt");
  amb->run->ESCREVE_ESTATUS(arq, EstadoArquivo::Gerando);
  QFile f(amb->saida + arq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 1534 bytes plus CRLF make 1536, exactly 1.5 × 1024, in one line.
  f.write(QByteArray(1534, 'x') + "\r\n");
  f.close();
  // Rejeitado deletes the file, yet the row keeps its line count, size and path, so those values
  // were taken before the delete.
  amb->run->ESCREVE_ESTATUS(arq, EstadoArquivo::Rejeitado);
  EXPECT_FALSE(QFileInfo::exists(amb->saida + arq));
  ASSERT_EQ(amb->run->Status().size(), 1);
  const LinhaStatus& l = amb->run->Status()[0];
  EXPECT_EQ(l.estado, EstadoArquivo::Rejeitado);
  EXPECT_EQ(l.linhas, QStringLiteral("1"));
  EXPECT_EQ(l.tamanho, QStringLiteral("1,5 Kb"));
  EXPECT_EQ(l.caminho, amb->saida + arq);

  // A file reported written but without lines is shown as without data.
  amb->run->ESCREVE_ESTATUS(QStringLiteral("vazio.txt"), EstadoArquivo::Gerando);
  // The temporary QFile creates an empty file and closes it at once.
  QFile(amb->saida + QStringLiteral("vazio.txt")).open(QIODevice::WriteOnly);
  // Gravado with zero lines is shown as SemDados in the second row.
  amb->run->ESCREVE_ESTATUS(QStringLiteral("vazio.txt"), EstadoArquivo::Gravado);
  EXPECT_EQ(amb->run->Status()[1].estado, EstadoArquivo::SemDados);
}

TEST(TamanhoArquivo, QuilobytesComAteDuasCasas) {
  QTemporaryDir dir;
  // Writes a file of the given size and returns TamanhoArquivo's text for it.
  auto tamanho = [&](qint64 bytes) {
    const QString p = dir.filePath(QString::number(bytes));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(bytes, 'x'));
    f.close();
    return ExportacaoSagres::TamanhoArquivo(p);
  };
  // Size is bytes over 1024, with at most two decimals, a comma, and trailing zeros dropped: 1000
  // gives 0.9765…, shown as 0,98, while 2048 gives 2.
  EXPECT_EQ(tamanho(1536), QStringLiteral("1,5 Kb"));
  EXPECT_EQ(tamanho(2048), QStringLiteral("2 Kb"));
  EXPECT_EQ(tamanho(1000), QStringLiteral("0,98 Kb"));
  EXPECT_EQ(tamanho(0), QStringLiteral("0 Kb"));
  // A missing file reports 1 Kb rather than 0.
  EXPECT_EQ(ExportacaoSagres::TamanhoArquivo(dir.filePath(QStringLiteral("nao-existe"))),
            QStringLiteral("1 Kb"));
}

TEST_F(Exportacao, ListaDeErrosGuardadaNaPastaDoPrograma) {
  // Clearing SAGRES_NOME on every budget unit makes the January run end ComErros, set the print
  // flag and save one error row in the program folder.
  monta(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = NULL;"));
  amb->escolha->EscolheMes(1);
  EXPECT_EQ(amb->run->GeraArquivos(), ResultadoExportacao::ComErros);
  EXPECT_TRUE(amb->frente.imprimirErros);
  const DataPacket p = DataPacket::load(PastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
  ASSERT_EQ(p.rows.size(), 1);
  EXPECT_EQ(p.rows[0][p.fieldIndex(QStringLiteral("ERRO"))].toString(),
            QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"));
}

// The module open on an installation (its data module connected, a run of its own going on) and
// tcepb-export sending a month of the same installation at the same time, with the embedded
// engine: both work.
TEST_F(Exportacao, JanelaEExportacaoNoMesmoBancoAoMesmoTempo) {
  monta();
  // A separate output folder keeps the external run's files apart from those of this process.
  const QString outra = amb->inst->pasta() + QStringLiteral("outra saída/");
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  // The external run covers the same installation, month 01, entity 1 and files 1 to 3; it is only
  // started here, so the two runs overlap.
  p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-export"),
          {QStringLiteral("--programa"), PastaPrograma(), QStringLiteral("--mes"), QStringLiteral("01"),
           QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--saida"), outra,
           QStringLiteral("--arquivos"), QStringLiteral("1-3")});
  ASSERT_TRUE(p.waitForStarted());
  // Meanwhile this process reads and writes the same database.
  EXPECT_EQ(amb->gera(1, {Arquivo::UnidadeOrcamentaria, Arquivo::Programas, Arquivo::Acao}), ResultadoExportacao::Sucesso);
  // The external run gets up to two minutes.
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString saida = QString::fromUtf8(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
  // Its merged output must hold no "não encontrada" line.
  EXPECT_FALSE(saida.contains(QStringLiteral("não encontrada"))) << saida.toStdString();
  for (const char* arquivo : {"UnidadeOrcamentaria.txt", "Programas.txt", "Acao.txt"}) {
    const QString nome = QStringLiteral("201001012017") + QString::fromLatin1(arquivo);
    EXPECT_TRUE(QFileInfo::exists(outra + nome)) << arquivo;
    // Besides existing in the external folder, each file of this process's run holds one line.
    EXPECT_EQ(amb->linhas(nome).size(), 1) << arquivo;
  }
  // After both runs, the MEXER client setting reads 2017.
  EXPECT_EQ(amb->dm->Cliente(QStringLiteral("MEXER")), QStringLiteral("2017"));
}

}  // namespace
