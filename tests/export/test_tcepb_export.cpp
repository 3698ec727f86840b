// tcepb-export run as a script runs it, on a small installation: how it ends when a relation file
// stops because items have no court code, and when the managing unit is typed with letters.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "support/Instalacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

struct Execucao {
  int saida = -1;
  QString padrao, erro;  // standard output, standard error
};

class TcepbExport : public ::testing::Test {
 protected:
  // The small municipality with a bank account of March and extra-budgetary items: one revenue
  // item marked for export without a court code, an expense item related.
  void SetUp() override {
    Instalacao::Opcoes o;
    o.scripts = {u("kepo.sql")};
    o.fixture = readFixture(u("municipio_minimo.sql")) + readFixture(u("contas_receitas.sql")) +
                u("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, "
                  "DT_INSERIR) VALUES ('1234', 1, '001', '1', 'CONTA MOVIMENTO', '11112', "
                  "'111111900', '2017-03-01');\n"
                  "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, VINGRUPO, VINCODIGO, BALCO_TCE) VALUES "
                  "(1, '1234', '01', '001', '111111900');\n"
                  "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, COD_TCE, EXP_TCE, "
                  "FICHA_EXTRA) VALUES (101, 1, 'E.1', 'S', '21881', NULL, 'S', 1);\n"
                  "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE, "
                  "FICHA_EXTRA) VALUES (201, 1, '01.02', 'S', '21881', '20000012', 'S', 1);\n");
    inst = std::make_unique<Instalacao>(o);
    inst->gravaSubelementos();
    saida = inst->pasta() + u("saida/");
  }

  Execucao exporta(const QStringList& extra) {
    return executa(QStringList{u("--mes"), u("03"), u("--entidade"), u("1"), u("--saida"), saida,
                               u("--arquivos"), u("5-8")} +
                   extra);
  }
  Execucao executa(const QStringList& argumentos) {
    QProcess p;
    p.start(u(TCEPB_BIN_DIR "/tcepb-export"), QStringList{u("--programa"), inst->pasta()} + argumentos);
    Execucao e;
    if (!p.waitForFinished(600000)) return e;
    e.saida = p.exitCode();
    e.padrao = QString::fromUtf8(p.readAllStandardOutput());
    e.erro = QString::fromUtf8(p.readAllStandardError());
    return e;
  }
  bool existe(const char* arquivo) const {
    return QFileInfo::exists(saida + u("201001032017") + u(arquivo));
  }

  std::unique_ptr<Instalacao> inst;
  QString saida;
};

TEST_F(TcepbExport, RelacaoInterrompidaTerminaComStatus2ENomeiaOArquivo) {
  const Execucao e = exporta({});
  EXPECT_EQ(e.saida, 2) << e.padrao.toStdString() << e.erro.toStdString();
  // The message, verbatim, one line of the terminal per line of the message box.
  EXPECT_TRUE(e.erro.contains(
      u("ATENÇÃO: Existem Registro Sem Relacionamento de Receita Extra \n\nCaso tenha Efetuado o "
        "Relacionamento Anteriormente basta acessar o Menu >>\nRelacionamento das Tabelas >>\n"
        "        Relacionamento Receita Extra\nentão Será Exibido a Mensagem: \n        "
        "Informações Salvas Com Sucesso!\n\nCaso não tenha Relacionado Ainda Será Necessário "
        "Relacionar...")))
      << e.erro.toStdString();
  EXPECT_TRUE(e.padrao.contains(QRegularExpression(
      u("INTERROMPIDO +201001032017RelacionamentoReceitaExtra\\.txt +não gerado"))))
      << e.padrao.toStdString();
  // The files before and after the stopped one are there; the stopped one is not.
  EXPECT_TRUE(existe("CadastroContaBancaria.txt"));
  EXPECT_TRUE(existe("RelacionamentoCCorrenteFontePagadora.txt"));
  EXPECT_FALSE(existe("RelacionamentoReceitaExtra.txt"));
  EXPECT_TRUE(existe("RelacionamentoDespesaExtra.txt"));
  EXPECT_TRUE(e.padrao.contains(QRegularExpression(
      u("GERADO +201001032017RelacionamentoDespesaExtra\\.txt +1 linhas"))))
      << e.padrao.toStdString();
}

// Arguments the run cannot use are refused before anything is written or saved: no output folder,
// no error list, the module's settings as they were; each with its message and the exit status
// of a stopped run (a PDF that could not be written: of a configuration failure).
TEST_F(TcepbExport, ArgumentosRecusadosNaoGravamNada) {
  const struct {
    const char* nome;
    QStringList argumentos;
    int saida;
    const char* mensagem;
  } casos[] = {
      {"entidade inexistente", {u("--mes"), u("03"), u("--entidade"), u("9")}, 2,
       "Atenção: Entidade Contábil 9 Não Cadastrada!"},
      {"entidade com letras", {u("--mes"), u("03"), u("--entidade"), u("1x")}, 2,
       "Atenção: Entidade Contábil \"1x\" Inválida!"},
      {"unidade sem entidade", {u("--mes"), u("03"), u("--entidade"), u("1"), u("--unidade"), u("999999")}, 2,
       "Atenção: Nenhuma Entidade Contábil Está Relacionada à Unidade Gestora 999999!"},
      {"dia de outro ano", {u("--dia"), u("15/03/2016"), u("--entidade"), u("1")}, 2,
       "Atenção: A Data 15/03/2016 Não Pertence ao Exercício 2017!"},
      {"pdf em pasta inexistente",
       {u("--mes"), u("03"), u("--entidade"), u("1"), u("--pdf-erros"), u("/nao/existe/erros.pdf")}, 3,
       "Atenção: A pasta do arquivo \"/nao/existe/erros.pdf\" não existe."},
  };
  const QString ini = inst->pastaAno() + u("TCEPBPARAM.INI");
  const auto bytes = [](const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
  };
  const QByteArray iniAntes = bytes(ini);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Execucao e = executa(c.argumentos + QStringList{u("--saida"), saida});
    EXPECT_EQ(e.saida, c.saida) << e.padrao.toStdString() << e.erro.toStdString();
    EXPECT_TRUE(e.erro.contains(u(c.mensagem))) << e.erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(saida));
    EXPECT_FALSE(QFileInfo::exists(inst->pasta() + u("LOG_ERROS.XML")));
    EXPECT_EQ(bytes(ini), iniAntes);
  }
}

TEST_F(TcepbExport, UnidadeComLetrasTemSuaMensagem) {
  const Execucao e = exporta({u("--unidade"), u("20100A")});
  EXPECT_EQ(e.saida, 2) << e.padrao.toStdString() << e.erro.toStdString();
  EXPECT_TRUE(e.erro.contains(
      u("Atenção: Unidade Gestora Inválida!\nO Código da Unidade Gestora Deve Ter Apenas Números.")))
      << e.erro.toStdString();
  EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

// A unit longer than the six characters of its field in the files is refused before anything is
// written, not in the middle of the run.
TEST_F(TcepbExport, UnidadeComMaisDeSeisDigitosERecusadaAntes) {
  const Execucao e = exporta({u("--unidade"), u("2010010")});
  EXPECT_EQ(e.saida, 2) << e.padrao.toStdString() << e.erro.toStdString();
  EXPECT_TRUE(e.erro.contains(
      u("Atenção: Unidade Gestora Inválida!\nO Código da Unidade Gestora Tem no Máximo 6 Dígitos.")))
      << e.erro.toStdString();
  EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

}  // namespace
