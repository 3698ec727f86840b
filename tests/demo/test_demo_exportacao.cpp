// The demo installation sent with tcepb-export: every month of every entity goes out without a
// rejected file, the budget and commitment files carry what the demo is built to show (every
// kind of budget change and of commitment, every bidding modality, works every month), the bank
// account, relation, revenue, extra-budgetary and transfer files, the treasury files and the
// journal and the liquidation, payment and withholding files carry what the database holds, and the commitment faults planted by --erros
// are exactly the ones the commitment file lists.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "demo/DemoDeTeste.h"
#include "demo/InstalacaoDemo.h"
#include "platform/Cp1252.h"
#include "platform/Firebird.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

const QStringList kArquivos{QStringLiteral("Dotacao.txt"),
                            QStringLiteral("ReceitaPrevista.txt"),
                            QStringLiteral("AtualizacaoOrcamentaria.txt"),
                            QStringLiteral("DecretoseOficios.txt"),
                            QStringLiteral("Empenhos.txt"),
                            QStringLiteral("Estorno.txt"),
                            QStringLiteral("RelacionamentoEmpenhoObra.txt"),
                            QStringLiteral("RelacionamentoEmpenhoLicitacao.txt"),
                            QStringLiteral("Liquidacao.txt"),
                            QStringLiteral("EstornoLiquidacao.txt"),
                            QStringLiteral("Pagamentos.txt"),
                            QStringLiteral("EstornoPagamento.txt"),
                            QStringLiteral("Retencao.txt"),
                            QStringLiteral("EstornoRetencao.txt"),
                            QStringLiteral("LiquidacaoRestos.txt"),
                            QStringLiteral("EstornoLiquidacaoRestos.txt"),
                            QStringLiteral("CancelamentoRestos.txt"),
                            QStringLiteral("PagamentosRestos.txt"),
                            QStringLiteral("EstornoPagamentoRestos.txt"),
                            QStringLiteral("RetencaoRestos.txt"),
                            QStringLiteral("EstornoRetencaoRestos.txt"),
                            QStringLiteral("Fornecedores.txt"),
                            QStringLiteral("Ordenador.txt"),
                            QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt")};
const QMap<QString, int> kLargura{{QStringLiteral("Dotacao.txt"), 66},
                                  {QStringLiteral("ReceitaPrevista.txt"), 45},
                                  {QStringLiteral("AtualizacaoOrcamentaria.txt"), 77},
                                  {QStringLiteral("DecretoseOficios.txt"), 41},
                                  {QStringLiteral("Empenhos.txt"), 639},
                                  {QStringLiteral("Estorno.txt"), 180},
                                  {QStringLiteral("RelacionamentoEmpenhoObra.txt"), 38},
                                  {QStringLiteral("RelacionamentoEmpenhoLicitacao.txt"), 41},
                                  {QStringLiteral("Liquidacao.txt"), 166},
                                  {QStringLiteral("EstornoLiquidacao.txt"), 186},
                                  {QStringLiteral("Pagamentos.txt"), 125},
                                  {QStringLiteral("EstornoPagamento.txt"), 180},
                                  {QStringLiteral("Retencao.txt"), 52},
                                  {QStringLiteral("EstornoRetencao.txt"), 59},
                                  {QStringLiteral("LiquidacaoRestos.txt"), 156},
                                  {QStringLiteral("EstornoLiquidacaoRestos.txt"), 179},
                                  {QStringLiteral("CancelamentoRestos.txt"), 180},
                                  {QStringLiteral("PagamentosRestos.txt"), 125},
                                  {QStringLiteral("EstornoPagamentoRestos.txt"), 180},
                                  {QStringLiteral("RetencaoRestos.txt"), 52},
                                  {QStringLiteral("EstornoRetencaoRestos.txt"), 59},
                                  {QStringLiteral("Fornecedores.txt"), 107},
                                  {QStringLiteral("Ordenador.txt"), 73},
                                  {QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt"), 102}};

// The bank account, relation, revenue, extra-budgetary and transfer files, with their widths.
const QMap<QString, int> kLarguraContasReceitas{{QStringLiteral("CadastroContaBancaria.txt"), 96},
                                               {QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt"), 39},
                                               {QStringLiteral("RelacionamentoReceitaExtra.txt"), 29},
                                               {QStringLiteral("RelacionamentoDespesaExtra.txt"), 29},
                                               {QStringLiteral("ReceitaOrcamentaria.txt"), 48},
                                               {QStringLiteral("ReceitaExtra.txt"), 44},
                                               {QStringLiteral("DespesaExtra.txt"), 44},
                                               {QStringLiteral("TransfRecebida.txt"), 36},
                                               {QStringLiteral("TransfConcedida.txt"), 36}};

struct Execucao {
  int saida = -1;
  QString texto;  // standard output and error
  QString pasta;  // output folder
};

// The treasury files and the financial journal, with their widths.
const QMap<QString, int> kLarguraTesouraria{{QStringLiteral("ConciliacaoBancaria.txt"), 235},
                                            {QStringLiteral("SaldoInicial.txt"), 51},
                                            {QStringLiteral("SaldoMensal.txt"), 51},
                                            {QStringLiteral("DiarioFinanceiro.txt"), 180}};

// One run of tcepb-export over `pasta`, items 4 to 41 (or `itens`).
Execucao exporta(const QString& pasta, int entidade, int mes, const QString& saida,
                 const QString& itens = QStringLiteral("4-41")) {
  QDir().mkpath(saida);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-export"),
          {QStringLiteral("--programa"), pasta, QStringLiteral("--mes"), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')),
           QStringLiteral("--entidade"), QString::number(entidade), QStringLiteral("--saida"), saida,
           QStringLiteral("--arquivos"), itens});
  Execucao e;
  e.pasta = saida;
  if (!p.waitForFinished(600000)) return e;
  e.saida = p.exitCode();
  e.texto = QString::fromUtf8(p.readAll());
  return e;
}

// The lines of the file named `arquivo` after its prefix (the unit and period, digits), each
// checked to end in CR LF; empty when there is no such file.
QStringList linhasDe(const QString& pasta, const QString& arquivo) {
  QStringList achados;
  for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*") + arquivo}, QDir::Files)) {
    const QString prefixo = nome.chopped(int(arquivo.size()));
    if (std::all_of(prefixo.cbegin(), prefixo.cend(), [](QChar c) { return c.isDigit(); })) achados << nome;
  }
  if (achados.isEmpty()) return {};
  QFile f(QDir(pasta).filePath(achados.first()));
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ilegível>")};
  const QByteArray dados = f.readAll();
  QStringList out;
  for (QByteArray linha : dados.split('\n')) {
    if (linha.isEmpty()) continue;
    if (!linha.endsWith('\r')) return {QStringLiteral("<linha sem CR LF>")};
    linha.chop(1);
    out << cp1252::decode(linha);
  }
  return out;
}

QStringList coluna(const QStringList& linhas, int inicio, int largura) {
  QStringList out;
  for (const QString& l : linhas) out << l.mid(inicio - 1, largura);
  return out;
}

QSet<QString> conjunto(const QStringList& l) { return QSet<QString>(l.cbegin(), l.cend()); }

QStringList consulta(fb::Connection& con, const QString& sql, const QVariantList& parametros = {}) {
  fb::Query q(con, sql);
  for (int i = 0; i < parametros.size(); ++i) q.bind(i, parametros[i]);
  q.open();
  QStringList out;
  while (q.next()) {
    QStringList campos;
    for (int i = 0; i < q.fieldCount(); ++i) campos << q.value(i).toString().trimmed();
    out << campos.join(u'|');
  }
  return out;
}

// The clean demo, exported once for the whole suite: entities 1 to 4, months 1 to 12.
class DemoExportada : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new QTemporaryDir;
    const OpcoesDemo o = opcoesDemo(tmp->path() + QStringLiteral("/demo/"));
    resultado = new ResultadoDemo(ConstroiDemo(o));
    execucoes = new QMap<std::pair<int, int>, Execucao>;
    // December first, January last: a January send dates every register row of the year to
    // 1 January (as it does when January is sent in February, before the later rows exist), and
    // the bank accounts opened during the year must be in the register of their month.
    for (int mes = 12; mes >= 1; --mes)
      for (int entidade = 1; entidade <= 4; ++entidade)
        execucoes->insert({entidade, mes},
                          exporta(o.pasta, entidade, mes, tmp->path() + QStringLiteral("/saida/%1/%2").arg(entidade).arg(mes)));
  }
  static void TearDownTestSuite() {
    delete execucoes;
    delete resultado;
    delete tmp;
  }
  void SetUp() override {
    con = std::make_unique<fb::Connection>(parametrosDemo(resultado->banco));
    con->open();
  }

  static QStringList linhas(int entidade, int mes, const QString& arquivo) {
    return linhasDe(execucoes->value({entidade, mes}).pasta, arquivo);
  }

  static QTemporaryDir* tmp;
  static ResultadoDemo* resultado;
  static QMap<std::pair<int, int>, Execucao>* execucoes;
  std::unique_ptr<fb::Connection> con;
};
QTemporaryDir* DemoExportada::tmp = nullptr;
ResultadoDemo* DemoExportada::resultado = nullptr;
QMap<std::pair<int, int>, Execucao>* DemoExportada::execucoes = nullptr;

}  // namespace

TEST_F(DemoExportada, EveryMonthOfEveryEntityGoesOutWithoutARejectedFileAndWithTheLayoutsWidths) {
  for (auto it = execucoes->cbegin(); it != execucoes->cend(); ++it) {
    const auto [entidade, mes] = it.key();
    ASSERT_EQ(it->saida, 0) << entidade << "/" << mes << "\n" << it->texto.toStdString();
    for (const QString& arquivo : kArquivos)
      for (const QString& l : linhas(entidade, mes, arquivo))
        ASSERT_EQ(l.size(), kLargura.value(arquivo)) << arquivo << " " << entidade << "/" << mes << ": " << l;
    for (auto a = kLarguraContasReceitas.cbegin(); a != kLarguraContasReceitas.cend(); ++a)
      for (const QString& l : linhas(entidade, mes, a.key()))
        ASSERT_EQ(l.size(), a.value()) << a.key() << " " << entidade << "/" << mes << ": " << l;
    for (auto a = kLarguraTesouraria.cbegin(); a != kLarguraTesouraria.cend(); ++a)
      for (const QString& l : linhas(entidade, mes, a.key()))
        ASSERT_EQ(l.size(), a.value()) << a.key() << " " << entidade << "/" << mes << ": " << l;
  }
  // The executive sends every file every month, but the budget changes of a month without a
  // decree on its lines.
  for (int mes = 1; mes <= 12; ++mes)
    for (const QString& arquivo : kArquivos)
      if (arquivo != u"AtualizacaoOrcamentaria.txt") {
        EXPECT_FALSE(linhas(1, mes, arquivo).isEmpty()) << arquivo << " " << mes;
      }
}

TEST_F(DemoExportada, AppropriationsOfJanuaryAndTheLinesEachLaterMonthCreates) {
  // January: the budget lines of the executive and the legislative (the executive's send carries
  // both), grouped as the file groups them.
  const QString doExecutivo = QStringLiteral(" FROM DESDIS D INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                             "LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                                             "WHERE E.TIPO IN (1, 2) AND D.EXTRA = 'N' AND ");
  const QStringList janeiro = linhas(1, 1, QStringLiteral("Dotacao.txt"));
  EXPECT_EQ(janeiro.size(),
            consulta(*con, QStringLiteral("SELECT DISTINCT D.EMPRESA, D.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                                          "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, V.VINCODIGO_TCE") +
                               doExecutivo + QStringLiteral("D.DOTAC <> 0"))
                .size());
  // Later months: exactly the lines without initial appropriation whose first movement is in
  // the month (action and element, columns 25-28 and 39-40).
  for (int mes = 2; mes <= 12; ++mes) {
    const QStringList l = linhas(1, mes, QStringLiteral("Dotacao.txt"));
    QStringList esperado = consulta(*con, QStringLiteral(
        "SELECT D.PROJATIV || D.ELEMENTO") + doExecutivo + QStringLiteral("D.DOTAC = 0 "
        "AND (SELECT MIN(EXTRACT(MONTH FROM Z.DTLAN)) FROM DESALD Z WHERE Z.FICHA = D.FICHA) = ?"), {mes});
    QStringList achado;
    for (const QString& x : l) achado << x.mid(24, 4) + x.mid(38, 2);
    esperado.sort();
    achado.sort();
    EXPECT_EQ(achado, esperado) << mes;
    EXPECT_FALSE(achado.isEmpty()) << mes;
    for (const QString& x : l) EXPECT_EQ(x.mid(44, 16), QStringLiteral("0000000000000,00")) << mes;
  }
}

TEST_F(DemoExportada, BudgetChangesOfTheYearUseEveryKindOfChange) {
  QSet<QString> tipos, registros;
  for (int entidade = 1; entidade <= 4; ++entidade)
    for (int mes = 1; mes <= 12; ++mes) {
      const QStringList l = linhas(entidade, mes, QStringLiteral("AtualizacaoOrcamentaria.txt"));
      registros.unite(conjunto(l));  // the executive's send also carries the legislative's
      tipos.unite(conjunto(coluna(l, 44, 2)));
      for (const QString& x : l) EXPECT_EQ(x.mid(42, 1), u"1");
    }
  EXPECT_EQ(tipos, (QSet<QString>{"01", "02", "03", "04", "06", "07", "08", "09", "11", "12", "13"}));
  // One record per line, decree and kind of movement of the year.
  EXPECT_EQ(registros.size(), consulta(*con, QStringLiteral("SELECT DISTINCT FICHA, DECRETO, IE FROM DESALD")).size());
}

TEST_F(DemoExportada, ForecastRevenueOfJanuaryCarriesBothKindsOfDeduction) {
  const QStringList jan = linhas(1, 1, QStringLiteral("ReceitaPrevista.txt"));
  QMap<QString, QStringList> porTipo;
  for (const QString& x : jan) porTipo[x.mid(22, 1)] << x.mid(10, 8);
  // FUNDEB deductions: under the revenue's code without "95", kind 3, negative.
  EXPECT_EQ(porTipo.value(QStringLiteral("3")).size(), 8);
  for (const QString& c : porTipo.value(QStringLiteral("3"))) EXPECT_FALSE(c.startsWith(QStringLiteral("95"))) << c;
  // The refunds of the service tax: under its own code, kind 5.
  EXPECT_EQ(porTipo.value(QStringLiteral("5")), QStringList{QStringLiteral("11130500")});
  for (const QString& x : jan) {
    EXPECT_FALSE(x.mid(10, 8).startsWith(QStringLiteral("9510"))) << x;
    if (x.mid(22, 1) != u"1") {
      EXPECT_EQ(x.mid(23, 1), u"-") << x;
    }
  }
  // Later months send the forecast without the deductions.
  const QStringList fev = linhas(1, 2, QStringLiteral("ReceitaPrevista.txt"));
  EXPECT_EQ(fev.size(), porTipo.value(QStringLiteral("1")).size());
  EXPECT_EQ(conjunto(coluna(fev, 23, 1)), QSet<QString>{QStringLiteral("1")});
}

TEST_F(DemoExportada, DecreesOfEachMonthWithTheirOwnLawOrTheBudgetLaw) {
  const QString leiOrcamento = consulta(*con, QStringLiteral("SELECT LEI FROM PARAMORC")).value(0);
  ASSERT_FALSE(leiOrcamento.isEmpty());
  int semLei = 0, comLei = 0;
  for (int mes = 1; mes <= 12; ++mes) {
    QStringList esperado;
    for (const QString& r : consulta(*con, QStringLiteral("SELECT DECRETO, LEI, DTLAN FROM CADDECRETO "
                                                          "WHERE EXTRACT(MONTH FROM DTLAN) = ? ORDER BY DECRETO"), {mes})) {
      const QStringList c = r.split(u'|');
      const QString lei = c[1].isEmpty() ? leiOrcamento : c[1];
      (c[1].isEmpty() ? semLei : comLei)++;
      esperado << QStringLiteral("%1%2%3").arg(c[0].toInt(), 4, 10, QLatin1Char('0')).arg(2017).arg(lei.toInt(), 4, 10, QLatin1Char('0')) +
                      QStringLiteral("2017") + QDate::fromString(c[2], Qt::ISODate).toString(QStringLiteral("ddMMyyyy"));
    }
    QStringList achado;
    for (const QString& x : linhas(1, mes, QStringLiteral("DecretoseOficios.txt"))) achado << x.mid(10, 24);
    achado.sort();
    esperado.sort();
    EXPECT_EQ(achado, esperado) << mes;
  }
  EXPECT_GT(semLei, 0);
  EXPECT_GT(comLei, 0);
}

TEST_F(DemoExportada, CommitmentFilesOfEveryMonthShowEveryKindModalityAndWork) {
  QSet<QString> tipos, modalidades, objetos, subelementosFallback;
  int descricoesLongas = 0, comCarona = 0;
  for (int mes = 1; mes <= 12; ++mes) {
    const QStringList emp = linhas(1, mes, QStringLiteral("Empenhos.txt"));
    const auto conta = [&](const QString& condicao) {
      return consulta(*con, QStringLiteral("SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                           "WHERE B.EMPRESA = 1 AND B.EXTRA = 'N' AND EXTRACT(MONTH FROM A.DATAE) = ? "
                                           "AND EXTRACT(YEAR FROM A.DATAE) = 2017 AND ") +
                                condicao,
                      {mes})
          .size();
    };
    EXPECT_EQ(emp.size(), conta(QStringLiteral("A.VADEM > 0"))) << mes;
    EXPECT_EQ(linhas(1, mes, QStringLiteral("Estorno.txt")).size(), conta(QStringLiteral("A.VADEM < 0"))) << mes;
    EXPECT_EQ(linhas(1, mes, QStringLiteral("RelacionamentoEmpenhoObra.txt")).size(),
              conta(QStringLiteral("A.VADEM > 0 AND A.CODOBRA IS NOT NULL")))
        << mes;
    EXPECT_EQ(linhas(1, mes, QStringLiteral("RelacionamentoEmpenhoLicitacao.txt")).size(),
              conta(QStringLiteral("A.VADEM > 0 AND A.NUMLIC IS NOT NULL")))
        << mes;
    // Every month: works of element 51 (with their number) and of 39/44, purchases for works of
    // elements 30 and 52 (no number: the court asks it only of 39/44 and 51), and the same
    // elements without works.
    QSet<QString> elementosComObra, elementosSemObra;
    for (const QString& x : emp) {
      const QString el = x.mid(38, 2), sub = x.mid(40, 2), obra = x.mid(610, 8);
      if (el == u"51" || (el == u"39" && sub == u"44")) {
        EXPECT_NE(obra, QStringLiteral("00000000")) << x.left(70);
      } else {
        EXPECT_EQ(obra, QStringLiteral("00000000")) << x.left(70);
      }
      tipos << x.mid(60, 1);
      modalidades << x.mid(42, 2);
      objetos << x.mid(609, 1);
      if (sub == u"99") subelementosFallback << el;
      if (x.mid(340, 255).trimmed() != u".") ++descricoesLongas;
      if (x.mid(42, 2) == u"12") {
        ++comCarona;
        EXPECT_NE(x.mid(44, 9), QStringLiteral("000000000"));
      }
      if (x.mid(42, 2) == u"09") {
        EXPECT_EQ(x.mid(44, 9), QStringLiteral("000000000"));
      }
    }
    const QStringList obras = consulta(*con, QStringLiteral(
        "SELECT DISTINCT A.ELEMENTO || IIF(A.CODOBRA IS NULL, ' SEM', ' COM') FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "WHERE B.EMPRESA = 1 AND B.EXTRA = 'N' AND A.VADEM > 0 AND EXTRACT(MONTH FROM A.DATAE) = ? "
        "AND EXTRACT(YEAR FROM A.DATAE) = 2017 AND A.ELEMENTO IN ('30', '39', '51', '52')"), {mes});
    for (const char* e : {"30 SEM", "30 COM", "39 SEM", "39 COM", "51 COM", "52 SEM", "52 COM"})
      EXPECT_TRUE(obras.contains(QLatin1String(e))) << e << " " << mes;
  }
  EXPECT_EQ(tipos, (QSet<QString>{"1", "2", "3"}));
  EXPECT_EQ(modalidades, (QSet<QString>{"01", "02", "03", "04", "05", "07", "08", "09", "10", "11", "12"}));
  EXPECT_EQ(objetos, (QSet<QString>{"1", "3", "4", "5", "6", "7"}));
  // Sub-elements the court's table does not list go as "99" (30/35, 39/63 and 39/99 itself).
  EXPECT_TRUE(subelementosFallback.contains(QStringLiteral("30")));
  EXPECT_TRUE(subelementosFallback.contains(QStringLiteral("39")));
  EXPECT_GT(descricoesLongas, 0);
  EXPECT_GT(comCarona, 0);
  // Every commitment kind of the local system occurs.
  EXPECT_EQ(conjunto(consulta(*con, QStringLiteral("SELECT DISTINCT TPEM FROM DESPES WHERE VADEM > 0 AND PKEMPA IS NULL "
                                                   "AND EXTRACT(YEAR FROM DATAE) = 2017"))),
            (QSet<QString>{"OR", "AD", "ES", "RD", "GL"}));
}

// An amount of a file as cents, with its sign ("-000000000030,00" is -3000).
qint64 centavos(const QString& valor) { return QString(valor).remove(u',').toLongLong(); }
// A sum the database makes, as cents: `soma` is the summed expression, `resto` the rest of the select.
qint64 centavos(fb::Connection& con, const QString& soma, const QString& resto, const QVariantList& parametros) {
  return consulta(con, QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) * 100 AS BIGINT) ").arg(soma) + resto, parametros)
      .value(0)
      .toLongLong();
}
// An account number as the code rule writes it: without points and hyphens, 13 characters.
QString contaCodigo(QString conta) { return conta.remove(u'.').remove(u'-').rightJustified(13, u'0'); }

TEST_F(DemoExportada, AccountsRelationsRevenueAndTransfersAsTheDatabaseHasThem) {
  QSet<QString> tiposConta, estados, tiposReceita, sentidosReceita, tiposTransferencia;
  int comMaisDeUmaFonte = 0;
  for (int entidade = 1; entidade <= 4; ++entidade) {
    const QString ug = consulta(*con, QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"), {entidade}).value(0);
    for (int mes = 1; mes <= 12; ++mes) {
      const QVariantList em{entidade, mes};
      const QString onde = QStringLiteral("%1/%2").arg(entidade).arg(mes);

      // The register: in January every account of the entity, later the accounts opened in the
      // month; never the cash of court account 111110100.
      const QString contasDoMes = QStringLiteral(" FROM DESCON C WHERE C.EMPRESA = ? AND C.BALCO_TCE NOT LIKE '111110100%' ") +
                                  (mes == 1 ? QStringLiteral("AND ? = 1") : QStringLiteral("AND EXTRACT(MONTH FROM C.DTLAN) = ?"));
      QStringList esperadas;
      for (const QString& c : consulta(*con, QStringLiteral("SELECT C.CONTA") + contasDoMes, em)) esperadas << contaCodigo(c);
      const QStringList cadastro = linhas(entidade, mes, QStringLiteral("CadastroContaBancaria.txt"));
      QStringList achadas = coluna(cadastro, 7, 13);
      esperadas.sort();
      achadas.sort();
      EXPECT_EQ(achadas, esperadas) << onde;
      tiposConta.unite(conjunto(coluna(cadastro, 90, 1)));
      estados.unite(conjunto(coluna(cadastro, 20, 1)));

      // Accounts and sources: the cash line first, then one line per account and source.
      const QStringList fontes = linhas(entidade, mes, QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt"));
      if (cadastro.isEmpty()) {
        EXPECT_TRUE(fontes.isEmpty()) << onde;
      } else {
        ASSERT_FALSE(fontes.isEmpty()) << onde;
        EXPECT_EQ(fontes.first(), ug + QStringLiteral("0000000000000") + QStringLiteral("000000") + QStringLiteral("000") +
                                      QStringLiteral("0000") + QStringLiteral("1") + QStringLiteral("000000"));
        EXPECT_EQ(fontes.size() - 1,
                  consulta(*con, QStringLiteral("SELECT DISTINCT C.CONTA, V.VINCODIGO_TCE") +
                                     contasDoMes.section(QStringLiteral(" WHERE "), 0, 0) +
                                     QStringLiteral(" INNER JOIN DESCON_DETALHE D ON D.CONTA = C.CONTA INNER JOIN VINCODIGO V "
                                                    "ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO WHERE ") +
                                     contasDoMes.section(QStringLiteral(" WHERE "), 1),
                           em)
                      .size())
            << onde;
        QMap<QString, int> porConta;
        for (const QString& l : fontes.mid(1)) ++porConta[l.mid(6, 13)];
        for (int n : porConta) comMaisDeUmaFonte += n > 1;
      }

      // The relations: one line per court account and code of the entity's exported items.
      const QString semRestos = QStringLiteral(" AND SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211')");
      EXPECT_EQ(linhas(entidade, mes, QStringLiteral("RelacionamentoReceitaExtra.txt")).size(),
                consulta(*con, QStringLiteral("SELECT DISTINCT COALESCE(B.BALCO_TCE, X.BALCO_TCE), B.COD_TCE FROM RECDIS B "
                                              "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                                              "WHERE B.EXTRA = 'S' AND B.EXP_TCE = 'S' AND B.EMPRESA = ?") + semRestos,
                         {entidade})
                    .size())
          << onde;
      EXPECT_FALSE(linhas(entidade, mes, QStringLiteral("RelacionamentoDespesaExtra.txt")).isEmpty()) << onde;

      // Budget revenue: the signed amounts add up to the month's collections of the entity's
      // lines (but the FUNDEB deductions' own line); the deductions, of kind 3 and with the
      // direction reversed, to the month's deductions.
      qint64 arrecadado = 0, deduzido = 0;
      for (const QString& l : linhas(entidade, mes, QStringLiteral("ReceitaOrcamentaria.txt"))) {
        const qint64 v = centavos(l.mid(20, 16));
        const bool deducao = l.mid(19, 1) == u"3";
        const bool positivo = l.mid(14, 1) == (deducao ? u"2" : u"1");
        (deducao ? deduzido : arrecadado) += positivo ? v : -v;
        tiposReceita << l.mid(19, 1);
        sentidosReceita << l.mid(19, 1) + l.mid(14, 1);
        EXPECT_EQ(l.mid(36, 6), QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(2017)) << l;
      }
      EXPECT_EQ(arrecadado, centavos(*con, QStringLiteral("A.VAREC"), QStringLiteral(
                                "FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE R.EMPRESA = ? "
                                "AND R.EXTRA = 'N' AND R.CODRE NOT STARTING WITH '9510' AND EXTRACT(MONTH FROM A.DTLAN) = ?"),
                                em))
          << onde;
      EXPECT_EQ(deduzido, centavos(*con, QStringLiteral("A.VAREC"), QStringLiteral(
                              "FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHADEDUZ WHERE R.EMPRESA = ? "
                              "AND EXTRACT(MONTH FROM A.DTLAN) = ?"),
                              em))
          << onde;

      // Extra-budgetary revenue and expense: the signed amounts add up to the month's postings
      // and payments of the entity's items, and the direction follows the sign.
      const auto soma = [&](const QString& arquivo) {
        qint64 total = 0;
        for (const QString& l : linhas(entidade, mes, arquivo)) {
          const qint64 v = centavos(l.mid(16, 16));
          EXPECT_NE(v, 0) << l;
          EXPECT_EQ(l.mid(15, 1), v > 0 ? u"1" : u"2") << l;
          total += v;
        }
        return total;
      };
      EXPECT_EQ(soma(QStringLiteral("ReceitaExtra.txt")),
                centavos(*con, QStringLiteral("A.VAREC"), QStringLiteral("FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                              "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                                              "WHERE B.EMPRESA = ? AND EXTRACT(MONTH FROM A.DTLAN) = ?") + semRestos,
                         em))
          << onde;
      EXPECT_EQ(soma(QStringLiteral("DespesaExtra.txt")),
                centavos(*con, QStringLiteral("A.VAPAG"), QStringLiteral("FROM VIEWVAPAG A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                              "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                                              "WHERE B.EXTRA = 'S' AND B.EMPRESA = ? AND EXTRACT(MONTH FROM A.DTPAG) = ? "
                                              "AND B.BALCO NOT STARTING WITH '3237'"),
                         em))
          << onde;

      // Transfers with the entities of other managing units, received and granted.
      const auto transferido = [&](const QString& arquivo, const QString& lado) {
        qint64 total = 0;
        for (const QString& l : linhas(entidade, mes, arquivo)) {
          EXPECT_EQ(l.left(6), ug) << l;
          EXPECT_EQ(l.mid(13, 1), centavos(l.mid(14, 16)) > 0 ? u"1" : u"2") << l;
          tiposTransferencia << l.mid(12, 1);
          total += centavos(l.mid(14, 16));
        }
        EXPECT_EQ(total, centavos(*con, QStringLiteral("T.VALOR"), QStringLiteral("FROM TRANSFENTIDADE T INNER JOIN TABEMPRESA O ON "
                                                       "O.EMPRESA = T.ENTIDADEORIGEM INNER JOIN TABEMPRESA D ON D.EMPRESA = "
                                                       "T.ENTIDADEDESTINO WHERE O.CODAUDESP <> D.CODAUDESP AND ") +
                                              lado + QStringLiteral(".EMPRESA = ? AND EXTRACT(MONTH FROM T.DTLAN) = ?"),
                                          em))
            << arquivo.toStdString() << " " << onde.toStdString();
      };
      transferido(QStringLiteral("TransfRecebida.txt"), QStringLiteral("D"));
      transferido(QStringLiteral("TransfConcedida.txt"), QStringLiteral("O"));
    }
  }
  // Accounts of every kind, closed during the year and not, with several sources of funds;
  // revenue of every kind, deductions both ways of their direction rule; transfers to an entity
  // of type 2, returns and ordinary transfers.
  EXPECT_EQ(tiposConta, (QSet<QString>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(estados, (QSet<QString>{"0", "1"}));
  EXPECT_GT(comMaisDeUmaFonte, 0);
  EXPECT_EQ(tiposReceita, (QSet<QString>{"1", "3", "4", "5"}));
  // The refunds (kind 5) go out negative, direction 2; the FUNDEB deductions, negative too, with
  // direction 1.
  EXPECT_TRUE(sentidosReceita.contains(QStringLiteral("52")));
  EXPECT_TRUE(sentidosReceita.contains(QStringLiteral("31")));
  EXPECT_EQ(tiposTransferencia, (QSet<QString>{"1", "8", "9"}));
}

// The liquidation, payment and withholding files of the executive, month by month, carry one
// line per record the database holds for the month, and over the year every kind of document,
// account, withholding and reversal the demo is built to show.
TEST_F(DemoExportada, TreasuryFilesAndTheJournalOfEveryMonth) {
  QSet<QString> grupos;
  for (int mes = 1; mes <= 12; ++mes) {
    const QString fim = QDate(2017, mes, QDate(2017, mes, 1).daysInMonth()).toString(QStringLiteral("ddMMyyyy"));
    // The executive's reconciliation, opening and monthly balances and journal, every month.
    for (const QString& arquivo : kLarguraTesouraria.keys())
      EXPECT_FALSE(linhas(1, mes, arquivo).isEmpty()) << arquivo << " " << mes;
    const QStringList conciliacao = linhas(1, mes, QStringLiteral("ConciliacaoBancaria.txt"));
    int saldosComValor = 0;
    for (int i = 0; i < conciliacao.size(); ++i) {
      const QString& l = conciliacao[i];
      EXPECT_EQ(l.mid(28, 8), QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))) << mes;
      grupos << l.mid(36, 1);
      // The balance lines carry the statements' balances; the items without date take the
      // month's last day.
      if (l.mid(36, 1) == u"1" && l.mid(212, 16) != QStringLiteral("0000000000000,00")) ++saldosComValor;
      if (l.mid(37, 150).trimmed().endsWith(QStringLiteral("SEM DATA"))) {
        EXPECT_EQ(l.mid(187, 8), fim) << l;
      }
    }
    EXPECT_GT(saldosComValor, 0) << mes;
    // The monthly balances end with the cash line.
    const QStringList mensal = linhas(1, mes, QStringLiteral("SaldoMensal.txt"));
    ASSERT_FALSE(mensal.isEmpty()) << mes;
    EXPECT_EQ(mensal.last().mid(6, 22), QStringLiteral("0000000000000000000000")) << mes;
    // The closing entries (kind "3") only in December.
    QSet<QString> tipos;
    for (const QString& l : linhas(1, mes, QStringLiteral("DiarioFinanceiro.txt"))) tipos << l.mid(23, 1);
    EXPECT_EQ(tipos.contains(QStringLiteral("3")), mes == 12) << mes;
  }
  EXPECT_EQ(grupos, (QSet<QString>{"1", "2", "3", "4", "5"}));
  // The last send of every month (entity 4) carries the numbers the database keeps for its
  // entries: number, date and entity agree.
  const QString ug4 = consulta(*con, QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 4")).value(0);
  for (int mes = 1; mes <= 12; ++mes) {
    QSet<QString> esperados, achados;
    for (const QString& l : linhas(4, mes, QStringLiteral("DiarioFinanceiro.txt"))) {
      EXPECT_EQ(l.left(6), ug4.rightJustified(6, u'0')) << l;
      achados << l.mid(6, 16);
    }
    for (const QString& r : consulta(*con, QStringLiteral(
             "SELECT DISTINCT LPAD(CAST(A.SEQ_SAGRES AS VARCHAR(8)), 8, '0') || "
             "LPAD(CAST(EXTRACT(DAY FROM A.DATAE) AS VARCHAR(2)), 2, '0') || "
             "LPAD(CAST(EXTRACT(MONTH FROM A.DATAE) AS VARCHAR(2)), 2, '0') || "
             "CAST(EXTRACT(YEAR FROM A.DATAE) AS VARCHAR(4)) FROM CONDIA_TCE A "
             "WHERE A.UG = 4 AND EXTRACT(MONTH FROM A.DATAE) = ? AND A.BALCO IS NOT NULL AND "
             "(A.IE < 32 OR ? = 12)"), {mes, mes}))
      esperados << r;
    EXPECT_EQ(achados, esperados) << mes;
    EXPECT_FALSE(achados.isEmpty()) << mes;
  }
}

TEST_F(DemoExportada, LiquidationPaymentAndWithholdingFilesCarryTheMonthsRecords) {
  // The executive's budget lines, not those booked to carried-over commitments (3211).
  const QString linhas1 = QStringLiteral(" B.EMPRESA = 1 AND B.EXTRA = 'N' AND (B.BALCO IS NULL OR B.BALCO NOT LIKE '3211%') ");
  // Liquidations (or reversals) of the month, one record per invoice.
  const auto liquidacoes = [&](int mes, const QString& condicao) {
    return consulta(*con, QStringLiteral("SELECT A.PKEMP, A.NUMSUB, N.ID FROM DESSUB A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                                         "INNER JOIN DESDIS B ON B.FICHA = P.FICHA LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP "
                                         "AND N.NUMSUB = A.NUMSUB WHERE A.DATAE BETWEEN ? AND ? AND") +
                               linhas1 + QStringLiteral("AND ") + condicao,
                    {QDate(2017, mes, 1), QDate(2017, mes, 1).addMonths(1).addDays(-1)})
        .size();
  };
  // Withholdings (or reversals) booked on the commitments of the month.
  const auto retencoes = [&](int mes, const QString& colunas, const QString& condicao) {
    return consulta(*con, QStringLiteral("SELECT DISTINCT ") + colunas +
                              QStringLiteral(" FROM RECEIT A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN DESDIS B ON "
                                             "B.FICHA = P.FICHA INNER JOIN RECDIS D ON D.FICHA = A.FICHA WHERE A.DTLAN BETWEEN ? "
                                             "AND ? AND B.EMPRESA = 1 AND B.EXTRA = 'N' AND ") +
                              condicao,
                    {QDate(2017, mes, 1), QDate(2017, mes, 1).addMonths(1).addDays(-1)})
        .size();
  };
  // The payment records (one per distribution row's date, account, cheque and source) whose
  // liquidation has a positive payment in the month; the others have no payment total.
  const auto pagamentos = [&](int mes) {
    const QString periodo = QStringLiteral(" BETWEEN '%1' AND '%2' ")
                                .arg(QDate(2017, mes, 1).toString(Qt::ISODate),
                                     QDate(2017, mes, 1).addMonths(1).addDays(-1).toString(Qt::ISODate));
    return consulta(*con, QStringLiteral("SELECT DISTINCT B.EMPRESA, C.CODLO, A.NEMPG, A.NUMSUB, A.DTLAN, A.CONTA, A.CONTAD, "
                                         "A.CHEQN FROM RATEIO_PAGAMENTO A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN "
                                         "DESDIS B ON B.FICHA = P.FICHA INNER JOIN DESDIS C ON C.FICHA = P.FICHA WHERE "
                                         "A.DTLAN") +
                              periodo + QStringLiteral("AND B.EMPRESA = 1 AND B.EXTRA = 'N' AND P.VADEM > 0 AND A.CHEQN <> "
                                                       "'DESCONTO' AND EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R INNER JOIN "
                                                       "DESPES Q ON Q.PKEMP = R.PKEMP INNER JOIN DESDIS E ON E.FICHA = Q.FICHA "
                                                       "WHERE R.DTLAN") +
                              periodo + QStringLiteral("AND R.VALOR > 0 AND R.NEMPG = A.NEMPG AND R.NUMSUB = A.NUMSUB AND "
                                                       "E.CODLO = C.CODLO AND E.EMPRESA = 1 AND E.EXTRA = 'N')"))
        .size();
  };

  QSet<QString> tiposConta, cheques, contasZeradas, tiposNota, agrupamentos, series, tiposRetencao, tiposEstorno;
  int semNumero = 0;
  for (int mes = 1; mes <= 12; ++mes) {
    const QStringList liq = linhas(1, mes, QStringLiteral("Liquidacao.txt"));
    EXPECT_EQ(liq.size(), liquidacoes(mes, QStringLiteral("A.VADEM > 0"))) << mes;
    EXPECT_EQ(linhas(1, mes, QStringLiteral("LiquidacaoRestos.txt")).size(),
              liquidacoes(mes, QStringLiteral("A.VADEM > 0 AND P.FICHA BETWEEN 8000 AND 8999")))
        << mes;
    EXPECT_EQ(linhas(1, mes, QStringLiteral("EstornoLiquidacao.txt")).size(), liquidacoes(mes, QStringLiteral("A.VADEM < 0")))
        << mes;
    EXPECT_EQ(linhas(1, mes, QStringLiteral("EstornoLiquidacaoRestos.txt")).size(),
              liquidacoes(mes, QStringLiteral("A.VADEM < 0 AND P.FICHA BETWEEN 8000 AND 8999")))
        << mes;
    const QStringList ret = linhas(1, mes, QStringLiteral("Retencao.txt"));
    EXPECT_EQ(ret.size(), retencoes(mes, QStringLiteral("B.CODLO, P.NEMPG, A.NUMSUB, D.TIPO_RET_PB"), QStringLiteral("A.VAREC > 0")))
        << mes;
    const QStringList est = linhas(1, mes, QStringLiteral("EstornoRetencao.txt"));
    EXPECT_EQ(est.size(), retencoes(mes, QStringLiteral("A.NLANC"), QStringLiteral("A.VAREC < 0"))) << mes;
    const QStringList pag = linhas(1, mes, QStringLiteral("Pagamentos.txt"));
    EXPECT_EQ(pag.size(), pagamentos(mes)) << mes;
    EXPECT_FALSE(linhas(1, mes, QStringLiteral("EstornoPagamento.txt")).isEmpty()) << mes;
    for (const QString& x : pag) {
      tiposConta << x.mid(118, 1);
      cheques << (x.mid(75, 6) == u"000000" ? QStringLiteral("sem") : QStringLiteral("com"));
      if (x.mid(53, 13) == QStringLiteral("0000000000000")) contasZeradas << x.mid(118, 1);
      EXPECT_NE(x.mid(114, 4), QStringLiteral("9999")) << x;
    }
    for (const QString& x : liq) {
      tiposNota << x.mid(37, 2);
      agrupamentos << x.mid(150, 10);
      series << x.mid(98, 12).trimmed();
      if (x.mid(37, 2) == u"99" && x.mid(83, 35).trimmed().isEmpty()) ++semNumero;
    }
    for (const QString& x : ret) tiposRetencao << x.mid(45, 1);
    for (const QString& x : est) tiposEstorno << x.mid(29, 1);
  }
  // Every kind of account, the cash among them (written without its number), with and without
  // cheques.
  EXPECT_EQ(tiposConta, (QSet<QString>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_TRUE(contasZeradas.contains(QStringLiteral("1")));
  EXPECT_EQ(cheques, (QSet<QString>{"com", "sem"}));
  // Electronic invoices, utility bills (series U, no key), no invoice and receipts whose number
  // is no invoice number (their series and date are not sent).
  EXPECT_EQ(tiposNota, (QSet<QString>{"00", "01", "06", "99"}));
  EXPECT_TRUE(series.contains(QStringLiteral("1")) && series.contains(QStringLiteral("U")));
  EXPECT_GT(semNumero, 0);
  EXPECT_TRUE(agrupamentos.contains(QStringLiteral("0000000001")));
  EXPECT_TRUE(agrupamentos.contains(QStringLiteral("0000000000")));
  // Withholdings of every type the demo books, and reversals of the INSS withheld.
  EXPECT_EQ(tiposRetencao, (QSet<QString>{"1", "2", "3", "4"}));
  EXPECT_TRUE(tiposEstorno.contains(QStringLiteral("3")));
  // A withholding without its liquidation's number, sent as liquidation 1; a non-payroll
  // liquidation that stores a grouping (the file sends zeros for it).
  EXPECT_GT(con->scalar(QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE PKEMP IS NOT NULL AND NUMSUB IS NULL")).toInt(), 0);
  EXPECT_GT(con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB S INNER JOIN DESPES A ON A.PKEMP = S.PKEMP "
                                       "WHERE A.CATEC STARTING WITH '3.3.90.46' AND S.TCMCE_TIPOFOLHA IS NOT NULL"))
                .toInt(),
            0);
}

// The files of the carried-over commitments and the registers of the executive, month by month:
// one line per cancellation, withholding and payment reversal of a commitment booked to 3211 that
// the database holds for the month, one per payroll grouping registered in the month and entity
// that used it; over the year cancellations of commitments liquidated and not, payments from the
// cash (without account number) and from bank accounts, orders whose only cheque is 'DESCON',
// withholdings of the servant's contribution, withholding reversals of every type the demo books
// and suppliers of both kinds, one of them sent long after its only commitment.
TEST_F(DemoExportada, CarriedOverAndRegisterFilesCarryTheMonthsRecords) {
  const auto periodo = [](int mes) {
    return QVariantList{QDate(2017, mes, 1), QDate(2017, mes, 1).addMonths(1).addDays(-1)};
  };
  const QString restos = QStringLiteral(" INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                        "WHERE C.EMPRESA = 1 AND C.BALCO LIKE '3211%' AND A.DTLAN BETWEEN ? AND ? ");
  QSet<QString> liquidados, contas, tiposRetencao, tiposEstorno, tiposFornecedor;
  int soDescon = 0;
  for (int mes = 1; mes <= 12; ++mes) {
    const QStringList canc = linhas(1, mes, QStringLiteral("CancelamentoRestos.txt"));
    EXPECT_EQ(canc.size(), consulta(*con, QStringLiteral("SELECT A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                                         "WHERE A.VADEM < 0 AND B.EMPRESA = 1 AND B.BALCO LIKE '3211%' AND "
                                                         "A.DATAE BETWEEN ? AND ?"),
                                    periodo(mes))
                               .size())
        << mes;
    for (const QString& x : canc) liquidados << x.mid(173, 1);
    EXPECT_EQ(linhas(1, mes, QStringLiteral("RetencaoRestos.txt")).size(),
              consulta(*con, QStringLiteral("SELECT A.NLANC FROM RECEIT A") + restos + QStringLiteral("AND A.VAREC > 0"), periodo(mes))
                  .size())
        << mes;
    for (const QString& x : linhas(1, mes, QStringLiteral("RetencaoRestos.txt"))) tiposRetencao << x.mid(45, 1);
    // The payments of an order whose only cheque is 'DESCON' go without a cheque number.
    const QStringList pagos = linhas(1, mes, QStringLiteral("PagamentosRestos.txt"));
    for (const QString& o :
         consulta(*con, QStringLiteral("SELECT DISTINCT B.NEMPG, A.DTLAN FROM RATEIO_PAGAMENTO A") + restos +
                            QStringLiteral("AND A.VALOR > 0 AND EXISTS (SELECT 1 FROM CHEQORD Q WHERE Q.ORDPG = A.ORDPG) "
                                           "AND NOT EXISTS (SELECT 1 FROM CHEQORD Q WHERE Q.ORDPG = A.ORDPG AND "
                                           "Q.CHEQN <> 'DESCON')"),
                  periodo(mes))) {
      ++soDescon;
      const QString nempg = o.section(u'|', 0, 0).rightJustified(7, u'0');
      const QString dia = QDate::fromString(o.section(u'|', 1, 1), Qt::ISODate).toString(QStringLiteral("ddMMyyyy"));
      QStringList doPagamento;
      for (const QString& x : pagos)
        if (x.mid(15, 7) == nempg && x.mid(29, 8) == dia) doPagamento << x.mid(75, 6);
      EXPECT_FALSE(doPagamento.isEmpty()) << o;
      for (const QString& c : doPagamento) EXPECT_EQ(c, QStringLiteral("000000")) << o;
    }
    EXPECT_EQ(linhas(1, mes, QStringLiteral("EstornoPagamentoRestos.txt")).size(),
              consulta(*con, QStringLiteral("SELECT A.ID FROM RATEIO_PAGAMENTO A") + restos + QStringLiteral("AND A.VALOR < 0"),
                       periodo(mes))
                  .size())
        << mes;
    for (const QString& x : linhas(1, mes, QStringLiteral("PagamentosRestos.txt")))
      contas << (x.mid(53, 13) == u"0000000000000" ? QStringLiteral("caixa") : QStringLiteral("banco"));
    for (const QString& x : linhas(1, mes, QStringLiteral("EstornoRetencaoRestos.txt"))) tiposEstorno << x.mid(29, 1);
    for (const QString& x : linhas(1, mes, QStringLiteral("Fornecedores.txt"))) tiposFornecedor << x.mid(100, 1);
    // The month's supplementary payroll grouping is used by the executive and by the health fund
    // (December's too, when the year's last payroll has taken what their salary lines had).
    const QStringList agrupamentos = linhas(1, mes, QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt"));
    EXPECT_GE(agrupamentos.size(), 2) << mes;
    EXPECT_EQ(agrupamentos.size(),
              consulta(*con, QStringLiteral("SELECT DISTINCT B.EMPRESA, F.CODIGO FROM ZARID_TIPOFOLHA F INNER JOIN DESSUB A ON "
                                            "A.TCMCE_TIPOFOLHA = F.CODIGO INNER JOIN DESPES P ON P.PKEMP = A.PKEMP INNER JOIN "
                                            "DESDIS B ON B.FICHA = P.FICHA WHERE F.DATACAD BETWEEN ? AND ?"),
                       periodo(mes))
                  .size())
        << mes;
  }
  EXPECT_EQ(liquidados, (QSet<QString>{"S", "N"}));
  EXPECT_EQ(contas, (QSet<QString>{"caixa", "banco"}));
  EXPECT_TRUE(tiposRetencao.contains(QStringLiteral("4")));
  EXPECT_EQ(tiposEstorno, (QSet<QString>{"1", "2", "4", "5"}));
  EXPECT_GT(soDescon, 0);
  EXPECT_EQ(tiposFornecedor, (QSet<QString>{"1", "2"}));
  // A creditor of the executive whose commitments are all of January is still sent in December.
  const QStringList janeiro = consulta(*con, QStringLiteral("SELECT C.INSMF FROM DESFOR C INNER JOIN DESPES A ON A.CODIF = C.CODIF "
                                                            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 "
                                                            "GROUP BY C.INSMF HAVING MAX(A.DATAE) < '2017-02-01'"));
  ASSERT_FALSE(janeiro.isEmpty());
  QString digitos;
  for (const QChar c : janeiro.first())
    if (c.isDigit()) digitos += c;
  EXPECT_TRUE(coluna(linhas(1, 12, QStringLiteral("Fornecedores.txt")), 7, 14).contains(digitos.rightJustified(14, u'0')));
}

// A daily send of the demo writes the day's eight files and locks nothing; a monthly send with
// the commitment and liquidation files clears the sent mark of the liquidations of the month's
// last day and locks the month. (The embedded engine gives the database to one process at a
// time: the test's connection is closed while tcepb-export runs.)
TEST(DemoEnviada, DailySendAndTheLockOfTheLiquidations) {
  QTemporaryDir tmp;
  const OpcoesDemo o = opcoesDemo(tmp.path() + QStringLiteral("/demo/"));
  const ResultadoDemo r = ConstroiDemo(o);
  auto con = std::make_unique<fb::Connection>(parametrosDemo(r.banco));
  con->open();
  con->execute(QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = 'S'"));
  const QVariant trava = con->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"));
  // A month whose last day has liquidations.
  int mes = 0;
  QDate ultimo;
  for (int m = 1; m <= 12 && !mes; ++m) {
    const QDate d = QDate(2017, m, 1).addMonths(1).addDays(-1);
    if (con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DATAE = ?"), {d}).toInt() > 0) {
      mes = m;
      ultimo = d;
    }
  }
  ASSERT_GT(mes, 0);
  const int doDia = con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DATAE = ?"), {ultimo}).toInt();
  const int liquidacoesDoDia =
      consulta(*con, QStringLiteral("SELECT A.PKEMP, A.NUMSUB, N.ID FROM DESSUB A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                                    "INNER JOIN DESDIS B ON B.FICHA = P.FICHA LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND "
                                    "N.NUMSUB = A.NUMSUB WHERE A.DATAE = ? AND B.EMPRESA = 1 AND B.EXTRA = 'N' "
                                    "AND A.VADEM > 0"),
               {ultimo})
          .size();
  ASSERT_GT(liquidacoesDoDia, 0);
  con.reset();

  const auto roda = [&](const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-export"), QStringList{QStringLiteral("--programa"), o.pasta} + argumentos);
    EXPECT_TRUE(p.waitForFinished(600000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  };
  const QString diario = tmp.path() + QStringLiteral("/diario/"), mensal = tmp.path() + QStringLiteral("/mensal/");
  QDir().mkpath(diario);
  QDir().mkpath(mensal);
  roda({QStringLiteral("--dia"), ultimo.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--entidade"), QStringLiteral("1"),
        QStringLiteral("--saida"), diario});
  con = std::make_unique<fb::Connection>(parametrosDemo(r.banco));
  con->open();
  QStringList arquivos = QDir(diario).entryList(QDir::Files, QDir::Name);
  for (QString& a : arquivos) a = a.mid(14);
  arquivos.sort();
  QStringList diarios{"Empenhos.txt", "Estorno.txt", "Liquidacao.txt", "EstornoLiquidacao.txt", "Pagamentos.txt",
                      "EstornoPagamento.txt", "Retencao.txt", "EstornoRetencao.txt"};
  diarios.sort();
  EXPECT_EQ(arquivos, diarios);
  EXPECT_EQ(linhasDe(diario, QStringLiteral("Liquidacao.txt")).size(), liquidacoesDoDia);
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'N'")).toInt(), 0);
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")), trava);
  con.reset();

  roda({QStringLiteral("--mes"), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), QStringLiteral("--entidade"),
        QStringLiteral("1"), QStringLiteral("--saida"), mensal, QStringLiteral("--arquivos"), QStringLiteral("12,14")});
  con = std::make_unique<fb::Connection>(parametrosDemo(r.banco));
  con->open();
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'N'")).toInt(), doDia);
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'N' AND DATAE <> ?"), {ultimo}).toInt(), 0);
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), ultimo);
}

// --erros: the faults planted in the commitments are listed by "Empenhos.txt", each under its
// key, in every month the other planted faults let through (May, June, September and October
// of the executive stop at the checks).
TEST(DemoComErros, CommitmentFaultsAreTheOnesTheCommitmentFileLists) {
  QTemporaryDir tmp;
  const OpcoesDemo o = opcoesDemo(tmp.path() + QStringLiteral("/demo/"), true);
  const ResultadoDemo r = ConstroiDemo(o);
  // The embedded engine gives the file to one process at a time: the sends first.
  QMap<std::pair<int, int>, Execucao> execucoes;
  for (int entidade : {1, 2})
    for (int mes : {1, 2, 3, 4, 7, 8, 11, 12})
      execucoes.insert({entidade, mes}, exporta(o.pasta, entidade, mes,
                                                tmp.path() + QStringLiteral("/saida/%1/%2").arg(entidade).arg(mes),
                                                QStringLiteral("12")));
  fb::Connection con(parametrosDemo(r.banco));
  con.open();

  // The entries each planted fault must produce in a month of an entity: "description|key".
  const auto esperado = [&](int entidade, int mes) {
    const QString base = QStringLiteral(" FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                                        "INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC "
                                        "WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND B.EMPRESA = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                                        "AND EXTRACT(YEAR FROM A.DATAE) = 2017 AND ");
    QSet<QString> s;
    const auto junta = [&](const QString& prefixo, const QString& sql) {
      for (const QString& chave : consulta(con, QStringLiteral("SELECT DISTINCT ") + sql, {entidade, mes})) s << prefixo + u'|' + chave;
    };
    junta(QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"), QStringLiteral("A.CODIF") + base + QStringLiteral("(C.INSMF IS NULL OR C.INSMF = '')"));
    junta(QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [14 (02) ] NÃO É VÁLIDO"),
          QStringLiteral("A.NEMPG") + base + QStringLiteral("A.CATEC = '3.3.90.14.02'"));
    junta(QStringLiteral("ELEMENTO INFORMADO NO EMPENHO - [48] NÃO É VÁLIDO"), QStringLiteral("A.NEMPG") + base + QStringLiteral("A.ELEMENTO = '48'"));
    junta(QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: %1").arg(entidade),
          QStringLiteral("A.NEMPG") + base +
              QStringLiteral("NOT EXISTS (SELECT 1 FROM ZARID_ORDENADOR G WHERE A.DATAE BETWEEN G.DTPRESTACAO AND G.DTPRESTACAO_FIM "
                             "AND G.UNIDADE = B.EMPRESA)"));
    junta(QStringLiteral("SUB ELEMENTO DO TCE NÃO INFORMADO"),
          QStringLiteral("A.CATEGORIA || '.' || A.GRUPO || '.' || A.MODALIDADE || '.' || A.ELEMENTO") + base + QStringLiteral("Y.COD_TCE IS NULL"));
    junta(QStringLiteral("PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO ELEMENTO DE DESPESA \"51\", "
                         "DEVERÁ SER INFORMADO O Nº DA OBRA"),
          QStringLiteral("A.NEMPG") + base + QStringLiteral("A.CODOBRA IS NULL AND (A.ELEMENTO = '51' OR (A.ELEMENTO = '39' AND A.DESDOBRO IN ('44', '47')))"));
    return s;
  };

  QSet<QString> vistos;
  for (auto it = execucoes.cbegin(); it != execucoes.cend(); ++it) {
      const auto [entidade, mes] = it.key();
      const Execucao& e = it.value();
      QSet<QString> listados;
      bool lista = false;
      for (const QString& linha : e.texto.split(u'\n')) {
        if (linha.startsWith(QStringLiteral("Erros ("))) lista = true;
        const QStringList c = linha.split(QStringLiteral(" | "));
        if (lista && c.size() == 5 && c[1] == u"EMPENHOS") listados << c[3].trimmed() + u'|' + c[2];
      }
      const QSet<QString> esperados = esperado(entidade, mes);
      EXPECT_EQ(listados, esperados) << entidade << "/" << mes << "\n" << e.texto.toStdString();
      EXPECT_EQ(e.saida, esperados.isEmpty() ? 0 : 1) << entidade << "/" << mes;
      for (const QString& x : esperados) vistos << x.section(u'|', 0, 0).left(12);
    }
  // Each of the six planted kinds shows up in the months exported.
  EXPECT_EQ(vistos.size(), 6) << QStringList(vistos.cbegin(), vistos.cend()).join(u',').toStdString();
}

// The accounting entries, month by month: lines of 95 characters, each entry one the journal of
// the same send numbers, the closing entries only in December, and over the year every
// conta-corrente type from 0 to 10 in the executive's file. Every send numbers the journal of its
// month anew, so the database keeps the numbers of the month's last send (entity 4).
TEST_F(DemoExportada, AccountingEntriesOfEveryMonthAreTheJournalsEntries) {
  QSet<QString> tipos;
  for (int mes = 1; mes <= 12; ++mes)
    for (int entidade : {1, 4}) {
      const QStringList lancamentos = linhas(entidade, mes, QStringLiteral("LancamentoContabil.txt"));
      ASSERT_FALSE(lancamentos.isEmpty()) << entidade << "/" << mes;
      // The journal's entries of the same send, each number with its kind ("3": closing).
      QMap<QString, QString> doDiario;
      for (const QString& l : linhas(entidade, mes, QStringLiteral("DiarioFinanceiro.txt"))) doDiario.insert(l.mid(6, 8), l.mid(23, 1));
      QSet<QString> doBanco;
      if (entidade == 4)
        for (const QString& r : consulta(*con, QStringLiteral(
                 "SELECT DISTINCT LPAD(CAST(A.SEQ_SAGRES AS VARCHAR(8)), 8, '0') FROM CONDIA_TCE A "
                 "WHERE A.UG = 4 AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = 2017 "
                 "AND A.SEQ_SAGRES IS NOT NULL"), {mes}))
          doBanco << r;
      bool encerramento = false;
      for (const QString& l : lancamentos) {
        ASSERT_EQ(l.size(), 95) << entidade << "/" << mes << ": " << l;
        const QString seq = l.mid(6, 8);
        ASSERT_TRUE(doDiario.contains(seq)) << entidade << "/" << mes << ": " << l;
        if (doDiario.value(seq) == u"3") encerramento = true;
        if (entidade == 4) {
          EXPECT_TRUE(doBanco.contains(seq)) << mes << ": " << l;
        } else {
          tipos << l.mid(70, 2);
        }
      }
      if (entidade == 1) {
        EXPECT_EQ(encerramento, mes == 12) << mes;
      } else {
        EXPECT_FALSE(encerramento && mes != 12) << mes;
      }
    }
  QSet<QString> todos;
  for (int t = 0; t <= 10; ++t) todos << QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(tipos, todos) << QStringList(tipos.cbegin(), tipos.cend()).join(u',').toStdString();
}
