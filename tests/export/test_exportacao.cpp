// The export run against throw-away installations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "export/ExportacaoSagres.h"
#include "platform/DataPacket.h"
#include "platform/IniFile.h"
#include "shell/Configuracao.h"
#include "shell/Tdm.h"
#include "support/FrenteGravada.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// The court's sub-element table, which the run requires before it starts.
void criaTabelaSubelementos(const QString& pasta) {
  DataPacket p;
  p.fields = {FieldDef::text(QStringLiteral("CODIGO"), 10), FieldDef::text(QStringLiteral("DESCRICAO"), 100)};
  p.rows = {{QStringLiteral("01"), QStringLiteral("DIÁRIAS")}};
  p.save(pasta + QStringLiteral("ZARID_SUBELEMDESP_2013.XML"));
}

class Exportacao : public ::testing::Test {
 protected:
  void monta(const QString& extra = {}, bool comSubelementos = true) {
    Instalacao::Opcoes o;
    o.scripts = {QStringLiteral("kepo.sql")};
    o.fixture = readFixture(QStringLiteral("municipio_minimo.sql")) + extra;
    inst = std::make_unique<Instalacao>(o);
    if (comSubelementos) criaTabelaSubelementos(inst->pastaTabelas());
    dm = std::make_unique<Tdm>(msg);
    run = std::make_unique<ExportacaoSagres>(*dm, msg, frente);
    run->Abre();
    saida = inst->pasta() + QStringLiteral("saida/");
    QDir().mkpath(saida);
    run->selecao.caminho = saida;
    run->selecao.empresa = QStringLiteral("1");
    run->selecao.unidade = QStringLiteral("201001");
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& m : msg.mensagens) t << m.texto;
    return t;
  }

  MensagensGravadas msg;
  FrenteGravada frente;
  std::unique_ptr<Instalacao> inst;
  std::unique_ptr<Tdm> dm;
  std::unique_ptr<ExportacaoSagres> run;
  QString saida;
};

TEST_F(Exportacao, EstadoDoPeriodoOrcamentoMesEDia) {
  monta();
  run->EscolheMes(0);
  EXPECT_EQ(run->estado.DtIni, QDate(2017, 1, 2));
  EXPECT_EQ(run->estado.DtFim, QDate(2017, 1, 31));
  EXPECT_EQ(run->estado.sDtIni, QStringLiteral("'01.01.2017'"));
  EXPECT_EQ(run->estado.sDtFim, QStringLiteral("'31.01.2017'"));
  EXPECT_EQ(run->GeraArquivos(), ResultadoExportacao::Sucesso);
  EXPECT_EQ(run->estado.PREFIXO, QStringLiteral("201001012017"));
  EXPECT_EQ(run->estado.COMPETENCIA, QStringLiteral("012017"));
  EXPECT_EQ(run->estado.CaminhoTXT, saida + QStringLiteral("201001012017"));

  run->EscolheMes(2);
  EXPECT_EQ(run->estado.DtIni, QDate(2017, 2, 1));
  EXPECT_EQ(run->estado.sDtFim, QStringLiteral("'28.02.2017'"));

  run->DefineData(QDate(2017, 3, 15));
  run->DefineDiario(true);
  EXPECT_EQ(run->estado.sDtIni, QStringLiteral("'15.03.2017'"));
  EXPECT_EQ(run->estado.sDtFim, QStringLiteral("'15.03.2017'"));
  run->GeraArquivos();
  EXPECT_EQ(run->estado.PREFIXO, QStringLiteral("20100115032017"));
  EXPECT_EQ(run->estado.COMPETENCIA, QStringLiteral("032017"));
}

TEST_F(Exportacao, PreSelecoes) {
  monta();
  const auto& marcados = run->selecao.marcados;
  run->EscolheMes(0);
  EXPECT_TRUE(marcados[0] && marcados[1] && marcados[2]);
  run->EscolheMes(3);
  const QList<int> foraDoMensal{3, 8, 11, 12, 13, 14, 15, 16, 17, 37};
  // Every file that is part of the module, except the ones the monthly send leaves out.
  for (int i = 0; i < kTotalArquivos; ++i) {
    const bool disponivel = bool(ItensArquivo()[i].gerador);
    const bool foraDoMes = foraDoMensal.contains(i);
    EXPECT_EQ(marcados[size_t(i)], disponivel && !foraDoMes) << i;
  }
  run->MarcarTodos();  // March: "01", "11" and "31" stay out
  EXPECT_FALSE(marcados[0]);
  EXPECT_FALSE(marcados[10]);
  EXPECT_FALSE(marcados[30]);
  EXPECT_TRUE(marcados[1]);
  run->EscolheMes(1);
  run->MarcarTodos();
  EXPECT_TRUE(marcados[0]);
  run->DesmarcarTodos();
  for (bool m : marcados) EXPECT_FALSE(m);
  run->DefineDiario(true);
  const QList<int> diarios{11, 12, 13, 14, 15, 16, 17, 37};
  for (int i = 0; i < kTotalArquivos; ++i)
    EXPECT_EQ(marcados[size_t(i)], bool(ItensArquivo()[i].gerador) && diarios.contains(i));
  // A file that is not part of the module cannot be checked.
  for (int i = 0; i < kTotalArquivos; ++i)
    if (!ItensArquivo()[i].gerador) {
      EXPECT_FALSE(run->Marca(i, true));
      EXPECT_FALSE(marcados[size_t(i)]);
    }
}

struct CasoPrecondicao {
  const char* nome;
  const char* sql;          // added to the fixture
  bool semSubelementos;
  int mes;                  // -1: none chosen
  const char* empresa;
  const char* unidade;
  const char* mensagem;     // beginning of the message
  CampoFoco foco;
};

class Precondicoes : public Exportacao, public ::testing::WithParamInterface<CasoPrecondicao> {};

TEST_P(Precondicoes, ParamComAMensagem) {
  const CasoPrecondicao& c = GetParam();
  monta(QString::fromUtf8(c.sql), !c.semSubelementos);
  if (c.mes >= 0) run->EscolheMes(c.mes);
  run->selecao.empresa = QString::fromUtf8(c.empresa);
  run->selecao.unidade = QString::fromUtf8(c.unidade);
  EXPECT_EQ(run->GeraArquivos(), ResultadoExportacao::Interrompida);
  ASSERT_EQ(msg.mensagens.size(), 1) << textos().join(u'|').toStdString();
  EXPECT_TRUE(msg.mensagens[0].texto.startsWith(QString::fromUtf8(c.mensagem)))
      << msg.mensagens[0].texto.toStdString();
  EXPECT_EQ(frente.foco, c.foco);
  EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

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
                        "Unidade Gestora,\rNão Pode Ficar Vázio!", CampoFoco::Unidade}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Exportacao, JaneiroReiniciaADataDeInsercao) {
  monta(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DT_INSERIR) VALUES (1, 1, "
                       "'01.02', 'N', '2016-11-20');"));
  run->EscolheMes(3);
  run->GeraArquivos();
  EXPECT_EQ(dm->Conexao.scalar(QStringLiteral("SELECT DT_INSERIR FROM DESDIS")).toDate(),
            QDate(2016, 11, 20));
  run->EscolheMes(1);
  run->GeraArquivos();
  EXPECT_EQ(dm->Conexao.scalar(QStringLiteral("SELECT DT_INSERIR FROM DESDIS")).toDate(),
            QDate(2017, 1, 1));
}

TEST_F(Exportacao, TravaDepoisDoMesNaoDepoisDoDia) {
  monta();
  run->DefineData(QDate(2017, 3, 15));
  run->DefineDiario(true);
  run->GeraArquivos();
  EXPECT_TRUE(dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
  run->DefineDiario(false);
  run->EscolheMes(3);
  // Nothing new in March: the files have no data, and the period is locked all the same.
  EXPECT_EQ(run->GeraArquivos(), ResultadoExportacao::NadaExportado);
  EXPECT_EQ(msg.mensagens.last().texto, QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
  EXPECT_EQ(dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
            QDate(2017, 3, 31));
  EXPECT_TRUE(dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2")).isNull());
}

TEST_F(Exportacao, CancelarAntesDaGeracaoNaoEscreveNada) {
  monta();
  run->EscolheMes(3);
  frente.aoRespirar = [&] { run->Cancela(); };
  EXPECT_EQ(run->GeraArquivos(), ResultadoExportacao::Cancelada);
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_EQ(msg.mensagens[0].texto, QStringLiteral("Operação Cancelada!!"));
  EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

TEST_F(Exportacao, CancelarDuranteAGeracaoTerminaOArquivoETrava) {
  monta();
  run->EscolheMes(3);
  int respiros = 0;
  // The first pause is before the generation (step 14); the second is the first status row.
  frente.aoRespirar = [&] {
    if (++respiros == 2) run->Cancela();
  };
  EXPECT_EQ(run->GeraArquivos(), ResultadoExportacao::Cancelada);
  EXPECT_EQ(msg.mensagens.last().texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
  EXPECT_EQ(msg.mensagens.last().titulo, QStringLiteral("Gerando Arquivo"));
  // The current file was finished; the next ones were not started.
  ASSERT_EQ(run->Status().size(), 1);
  EXPECT_EQ(run->Status()[0].ARQ, QStringLiteral("201001032017UnidadeOrcamentaria.txt"));
  EXPECT_EQ(dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
            QDate(2017, 3, 31));
}

TEST_F(Exportacao, ErrosSaoUnicosPorTipoEChaveSemDistinguirCaixa) {
  monta();
  run->ESCREVE_ERRO(3, QStringLiteral("PROGRAMAS"), QStringLiteral("Gestão"), QStringLiteral("A"),
                    QStringLiteral("x"));
  run->ESCREVE_ERRO(3, QStringLiteral("programas"), QStringLiteral("GESTÃO"), QStringLiteral("B"),
                    QStringLiteral("y"));
  run->ESCREVE_ERRO(3, QStringLiteral("PROGRAMAS"), QString(), QStringLiteral("C"), QStringLiteral("z"));
  run->ESCREVE_ERRO(3, QStringLiteral("PROGRAMAS"), QString(), QStringLiteral("D"), QStringLiteral("z"));
  ASSERT_EQ(run->Erros().entradas().size(), 2);
  EXPECT_EQ(run->Erros().entradas()[0].ERRO, QStringLiteral("A"));
  EXPECT_EQ(run->Erros().entradas()[1].ERRO, QStringLiteral("C"));
  EXPECT_TRUE(run->estado.HOUVE_ERRO);
  EXPECT_EQ(frente.ultimoPercentual, 70);
  IniFile(ArquivoTcepbParam()).writeString(QStringLiteral("ZARID"), QStringLiteral("PNLERRO"), QStringLiteral("40"));
  run->ESCREVE_ERRO(3, QStringLiteral("ACAO"), QString(), QStringLiteral("E"), QStringLiteral("z"));
  EXPECT_EQ(frente.ultimoPercentual, 40);
}

TEST_F(Exportacao, StatusZeroApagaOArquivoMasMantemALinha) {
  monta();
  const QString arq = QStringLiteral("201001032017Programas.txt");
  run->ESCREVE_ESTATUS(arq, QStringLiteral("2"));
  QFile f(saida + arq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(1534, 'x') + "\r\n");
  f.close();
  run->ESCREVE_ESTATUS(arq, QStringLiteral("0"));
  EXPECT_FALSE(QFileInfo::exists(saida + arq));
  ASSERT_EQ(run->Status().size(), 1);
  const LinhaStatus& l = run->Status()[0];
  EXPECT_EQ(l.estado, QStringLiteral("0"));
  EXPECT_EQ(l.linhas, QStringLiteral("1"));
  EXPECT_EQ(l.tamanho, QStringLiteral("1,5 Kb"));
  EXPECT_EQ(l.caminho, saida + arq);

  // A file reported written but without lines is shown as without data.
  run->ESCREVE_ESTATUS(QStringLiteral("vazio.txt"), QStringLiteral("2"));
  QFile(saida + QStringLiteral("vazio.txt")).open(QIODevice::WriteOnly);
  run->ESCREVE_ESTATUS(QStringLiteral("vazio.txt"), QStringLiteral("1"));
  EXPECT_EQ(run->Status()[1].estado, QStringLiteral("3"));
}

TEST(TamanhoArquivo, QuilobytesComAteDuasCasas) {
  QTemporaryDir dir;
  auto tamanho = [&](qint64 bytes) {
    const QString p = dir.filePath(QString::number(bytes));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(bytes, 'x'));
    f.close();
    return ExportacaoSagres::TamanhoArquivo(p);
  };
  EXPECT_EQ(tamanho(1536), QStringLiteral("1,5 Kb"));
  EXPECT_EQ(tamanho(2048), QStringLiteral("2 Kb"));
  EXPECT_EQ(tamanho(1000), QStringLiteral("0,98 Kb"));
  EXPECT_EQ(tamanho(0), QStringLiteral("0 Kb"));
  EXPECT_EQ(ExportacaoSagres::TamanhoArquivo(dir.filePath(QStringLiteral("nao-existe"))),
            QStringLiteral("1 Kb"));
}

TEST_F(Exportacao, ListaDeErrosGuardadaNaPastaDoPrograma) {
  monta(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = NULL;"));
  run->EscolheMes(1);
  EXPECT_EQ(run->GeraArquivos(), ResultadoExportacao::ComErros);
  EXPECT_TRUE(frente.imprimirErros);
  const DataPacket p = DataPacket::load(PastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
  ASSERT_EQ(p.rows.size(), 1);
  EXPECT_EQ(p.rows[0][p.fieldIndex(QStringLiteral("ERRO"))].toString(),
            QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"));
}

}  // namespace
