// The banded report renderer: reports rendered to PDF and read back as text.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "platform/Decimal.h"
#include "reports/ui/RelatorioBandas.h"
#include "support/TextoPdf.h"

using namespace testsupport;
using R = RelatorioBandas;

namespace {

// One account row for the report builder; the strings are only pointed to, so whoever fills a
// vector of these must keep the text alive until the report has been built, and centavos is turned
// into a two-place Decimal (123450 becomes 1.234,50).
struct Conta {
  const char* banco;
  const char* conta;
  qint64 centavos;
};

// Accounts grouped by bank: totals per bank, a grand total and the accounts of each page.
RelatorioBandas relatorioDeContas(const QVector<Conta>& contas) {
  RelatorioBandas r;
  r.tituloDocumento = QStringLiteral("Contas");
  r.cabecalhoPagina.altura = 12;
  // The page header holds the title, a page label at x 120 and a rule at height 9, all inside the
  // 12-unit band; the test expects the title and "Página n de m" to share one line of text.
  r.cabecalhoPagina.elementos = {R::Rotulo({0, 0, 120, 6}, QStringLiteral("RELATÓRIO DE CONTAS"), 12, true),
                                 R::Pagina({120, 0, 0, 6}), R::Linha(9)};
  RelatorioBandas::Grupo banco;
  // Rows are grouped on the BANCO value, so the "Banco:" header and the "Total do banco:" footer
  // are printed once per bank, and the sums restart for each bank.
  banco.chave = R::PorCampo(QStringLiteral("BANCO"));
  banco.cabecalho.altura = 7;
  banco.cabecalho.elementos = {R::Rotulo({0, 1, 20, 6}, QStringLiteral("Banco:"), 0, true),
                               R::Campo({20, 1, 80, 6}, QStringLiteral("BANCO"), 0, true)};
  banco.rodape.altura = 7;
  banco.rodape.elementos = {R::Rotulo({60, 0, 50, 6}, QStringLiteral("Total do banco:"), 0, true),
                            R::Soma({110, 0, 40, 6}, QStringLiteral("VALOR"))};
  r.grupos = {banco};
  r.detalhe = {{5.5, {R::Campo({5, 0, 80, 5.5}, QStringLiteral("CONTA")),
                      R::Dinheiro({110, 0, 40, 5.5}, QStringLiteral("VALOR"))}}};
  r.sumario.altura = 8;
  r.sumario.elementos = {R::Rotulo({60, 1, 50, 6}, QStringLiteral("Total geral:"), 0, true),
                         R::Soma({110, 1, 40, 6}, QStringLiteral("VALOR"))};
  r.rodapePagina.altura = 6;
  r.rodapePagina.elementos = {
      R::Texto({0, 0, 100, 6}, [](const R::Contexto& c) {
        return QStringLiteral("Contas nesta página: %1").arg(c.quantidade());
      })};
  // Each row is a map from field name to value, and the field names are the ones the Campo,
  // Dinheiro and Soma elements above read.
  QVector<R::Registro> registros;
  for (const Conta& c : contas)
    registros.append({{QStringLiteral("BANCO"), QString::fromUtf8(c.banco)},
                      {QStringLiteral("CONTA"), QString::fromUtf8(c.conta)},
                      {QStringLiteral("VALOR"), QVariant::fromValue(Decimal(c.centavos, 2))}});
  r.DefineRegistros(registros);
  return r;
}

// The lines of the text that contain `rotulo`, with runs of blanks made one.
QStringList linhasCom(const QString& texto, const QString& rotulo) {
  // simplified() turns the gaps between columns into one blank, so a row reads "CONTA 1 1.234,50"
  // however far apart the columns are drawn.
  QStringList achadas;
  for (const QString& l : texto.split(u'\n'))
    if (l.contains(rotulo)) achadas << l.simplified();
  return achadas;
}

}  // namespace

class TestRelatorioBandas : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // Every test writes to its own file name inside the one temporary directory that lives as long
  // as the test object.
  QString grava(RelatorioBandas r, const QString& nome) {
    const QString arquivo = dir.filePath(nome);
    r.GravaPdf(arquivo);
    return arquivo;
  }

 private slots:
  void gruposTotaisEDinheiro() {
    // Bank totals: 123450 + 1005 = 124455 cents, or 1.244,55. Grand total: 124455 - 310 +
    // 123456789 = 123580934 cents, or 1.235.809,34, which also exercises a negative amount and
    // thousands separators.
    const QString pdf = grava(relatorioDeContas({{"BANCO DO BRASIL", "CONTA 1", 123450},
                                                 {"BANCO DO BRASIL", "CONTA 2", 1005},
                                                 {"CAIXA", "CONTA 3", -310},
                                                 {"NORDESTE", "CONTA 4", 123456789}}),
                              QStringLiteral("contas.pdf"));
    const QString texto = TextoDoPdf(pdf);
    QVERIFY2(texto.contains(QStringLiteral("RELATÓRIO DE CONTAS")), qPrintable(texto));
    QCOMPARE(linhasCom(texto, QStringLiteral("Banco:")),
             QStringList({QStringLiteral("Banco: BANCO DO BRASIL"), QStringLiteral("Banco: CAIXA"),
                          QStringLiteral("Banco: NORDESTE")}));
    // The trailing blank in "CONTA " keeps out "RELATÓRIO DE CONTAS" and the footer's "Contas", so
    // only account rows are matched.
    QCOMPARE(linhasCom(texto, QStringLiteral("CONTA ")),
             QStringList({QStringLiteral("CONTA 1 1.234,50"), QStringLiteral("CONTA 2 10,05"),
                          QStringLiteral("CONTA 3 -3,10"), QStringLiteral("CONTA 4 1.234.567,89")}));
    QCOMPARE(linhasCom(texto, QStringLiteral("Total do banco:")),
             QStringList({QStringLiteral("Total do banco: 1.244,55"),
                          QStringLiteral("Total do banco: -3,10"),
                          QStringLiteral("Total do banco: 1.234.567,89")}));
    QCOMPARE(linhasCom(texto, QStringLiteral("Total geral:")),
             QStringList({QStringLiteral("Total geral: 1.235.809,34")}));
    // The match is case-sensitive, so the footer's lowercase "página" is not picked up and only
    // the header line is.
    QCOMPARE(linhasCom(texto, QStringLiteral("Página")), QStringList({QStringLiteral("RELATÓRIO DE CONTAS Página 1 de 1")}));
    // 595 x 842 points is A4 portrait, the paper used when none is set.
    QCOMPARE(TamanhoDaPaginaPdf(pdf), QStringLiteral("595 x 842"));
  }

  void paginasNumeradasComCabecalhoERodape() {
    QVector<Conta> contas;
    QVector<QByteArray> nomes;
    // Names are padded to three digits, so "CONTA 1" can never be a prefix of "CONTA 10" in the
    // ordering search below; nomes owns the bytes that each Conta points to.
    for (int i = 1; i <= 150; ++i) nomes << QStringLiteral("CONTA %1").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
    // 70 accounts in BANCO A and 80 in BANCO B, one cent unit each.
    for (int i = 0; i < 150; ++i) contas.append({i < 70 ? "BANCO A" : "BANCO B", nomes[i].constData(), 100});
    const QStringList paginas = PaginasDoPdf(grava(relatorioDeContas(contas), QStringLiteral("muitas.pdf")));
    // 150 detail bands of 5.5 take 825, more than two pages of 277, so at least three pages are
    // expected.
    QVERIFY(paginas.size() >= 3);
    int contasImpressas = 0, contasNoRodape = 0;
    for (int k = 0; k < paginas.size(); ++k) {
      const QString& p = paginas[k];
      // "Página k de n" must match the page's position, so the total page count has to be known
      // when the first page is drawn.
      QVERIFY2(p.contains(QStringLiteral("Página %1 de %2").arg(k + 1).arg(paginas.size())), qPrintable(p));
      QVERIFY(p.contains(QStringLiteral("RELATÓRIO DE CONTAS")));
      const int nestaPagina = int(linhasCom(p, QStringLiteral("CONTA ")).size());
      contasImpressas += nestaPagina;
      const QStringList rodape = linhasCom(p, QStringLiteral("Contas nesta página:"));
      QCOMPARE(rodape.size(), 1);
      // Each page's own footer must count exactly the account lines found on that page, so the
      // count resets on every page.
      QCOMPARE(rodape[0], QStringLiteral("Contas nesta página: %1").arg(nestaPagina));
      contasNoRodape += nestaPagina;
      // A group header never ends a page: its first account comes with it.
      const QStringList linhas = p.trimmed().split(u'\n');
      for (int l = 0; l < linhas.size(); ++l)
        if (linhas[l].contains(QStringLiteral("Banco:"))) {
          QVERIFY(l + 1 < linhas.size());
          QVERIFY2(linhas.mid(l + 1).join(u'\n').contains(QStringLiteral("CONTA ")), qPrintable(p));
        }
    }
    QCOMPARE(contasImpressas, 150);
    QCOMPARE(contasNoRodape, 150);
    // Every account once, in order.
    const QString todas = paginas.join(QString());
    int anterior = -1;
    for (const QByteArray& nome : nomes) {
      // Searching on the name followed by a blank matches the account's row, and a rising position
      // proves each account appears once, in input order, across the pages.
      const int onde = int(todas.indexOf(QString::fromUtf8(nome) + u' '));
      QVERIFY2(onde > anterior, nome.constData());
      anterior = onde;
    }
    // The grand total is printed only after the last row, so it must land on the last page.
    QVERIFY(paginas.last().contains(QStringLiteral("Total geral:")));
  }

  void paisagem() {
    RelatorioBandas r = relatorioDeContas({{"CAIXA", "CONTA 1", 100}});
    r.orientacao = QPageLayout::Landscape;
    // Portrait A4 is 210 wide, so a usable width above 270 shows that the layout itself was turned
    // and not just the PDF page.
    QVERIFY(r.LarguraUtil() > 270);
    // The reported page size is swapped compared with portrait's 595 x 842.
    QCOMPARE(TamanhoDaPaginaPdf(grava(r, QStringLiteral("paisagem.pdf"))), QStringLiteral("842 x 595"));
  }

  void textoLongoQuebraEAumentaABanda() {
    QStringList palavras;
    // Words palavra01 to palavra60 are padded to two digits, so indexOf on "palavra1" cannot hit
    // "palavra10" first.
    for (int i = 1; i <= 60; ++i) palavras << QStringLiteral("palavra%1").arg(i, 2, 10, QLatin1Char('0'));
    RelatorioBandas r;
    R::Elemento longo = R::Campo({20, 0, 60, 5}, QStringLiteral("TEXTO"));
    // With quebra set, the field wraps within its 60 width, and its band must grow taller than the
    // declared 5 to fit.
    longo.quebra = true;
    r.detalhe = {{5, {R::Campo({0, 0, 20, 5}, QStringLiteral("NOME")), longo}}};
    r.DefineRegistros({{{QStringLiteral("NOME"), QStringLiteral("PRIMEIRO")},
                        {QStringLiteral("TEXTO"), palavras.join(u' ')}},
                       {{QStringLiteral("NOME"), QStringLiteral("SEGUNDO")},
                        {QStringLiteral("TEXTO"), QStringLiteral("curto")}}});
    const QString texto = TextoDoPdf(grava(r, QStringLiteral("longo.pdf")));
    const QStringList linhas = texto.split(u'\n');
    int ultimaLinhaDoLongo = -1, linhaDoSegundo = -1, anterior = -1;
    for (const QString& p : palavras) {
      const int onde = int(texto.indexOf(p));
      QVERIFY2(onde > anterior, qPrintable(p + u'\n' + texto));
      anterior = onde;
    }
    for (int l = 0; l < linhas.size(); ++l) {
      if (linhas[l].contains(QStringLiteral("palavra60"))) ultimaLinhaDoLongo = l;
      if (linhas[l].contains(QStringLiteral("SEGUNDO"))) linhaDoSegundo = l;
    }
    // The last word ends up on the fourth text line or later, so the text was wrapped and not
    // drawn on one line.
    QVERIFY(ultimaLinhaDoLongo >= 3);  // the text took several lines
    // The next record starts below the wrapped text, which shows that the band grew instead of
    // being overlapped.
    QVERIFY(linhaDoSegundo > ultimaLinhaDoLongo);
  }

  // A group on a page of its own, and a band's sub-report with its records, title and summary.
  void grupoEmPaginaPropriaComSubRelatorio() {
    RelatorioBandas r;
    R::Grupo ato;
    ato.chave = R::PorCampo(QStringLiteral("ATO"));
    // novaPagina puts each ATO value on a fresh page, so two acts give exactly two pages.
    ato.novaPagina = true;
    r.grupos = {ato};
    auto itens = std::make_shared<R::SubRelatorio>();
    // The sub-report's rows are built from the current master row: "a1,a2,a3" splits into three
    // items of 10,00 each, so its sum is 30,00; "b1" gives 10,00.
    itens->registros = [](const R::Contexto& c) {
      QVector<R::Registro> v;
      for (const QString& i : c.texto(QStringLiteral("ITENS")).split(u','))
        v.append({{QStringLiteral("ITEM"), i}, {QStringLiteral("VALOR"), QVariant::fromValue(Decimal(1000, 2))}});
      return v;
    };
    itens->titulo = R::Banda(6, {R::Rotulo({0, 0, 0, 6}, QStringLiteral("Itens:"))});
    itens->detalhe = {R::Banda(5, {R::Campo({5, 0, 50, 5}, QStringLiteral("ITEM"))})};
    itens->sumario = R::Banda(6, {R::Rotulo({0, 0, 40, 6}, QStringLiteral("Soma dos itens:")),
                                  R::Soma({40, 0, 40, 6}, QStringLiteral("VALOR"))});
    // The sub-report is attached to the detail band, so it runs once for each act, right after
    // that act's row.
    r.detalhe = {R::Banda(6, {R::Campo({0, 0, 0, 6}, QStringLiteral("ATO"))}, itens)};
    r.DefineRegistros({{{QStringLiteral("ATO"), QStringLiteral("ATO UM")}, {QStringLiteral("ITENS"), QStringLiteral("a1,a2,a3")}},
                       {{QStringLiteral("ATO"), QStringLiteral("ATO DOIS")}, {QStringLiteral("ITENS"), QStringLiteral("b1")}}});
    const QStringList paginas = PaginasDoPdf(grava(r, QStringLiteral("atos.pdf")));
    QCOMPARE(paginas.size(), 2);
    QVERIFY(paginas[0].contains(QStringLiteral("ATO UM")) && paginas[0].contains(QStringLiteral("a3")));
    QVERIFY(!paginas[0].contains(QStringLiteral("b1")));
    QCOMPARE(linhasCom(paginas[0], QStringLiteral("Soma dos itens")), QStringList{QStringLiteral("Soma dos itens: 30,00")});
    QCOMPARE(linhasCom(paginas[1], QStringLiteral("Soma dos itens")), QStringList{QStringLiteral("Soma dos itens: 10,00")});
  }

  // A group kept together goes whole to the next page when it does not fit where it starts.
  void grupoMantidoJunto_data() {
    QTest::addColumn<bool>("juntos");
    QTest::addColumn<int>("linhasDoGrupoNaPrimeira");
    // Group A uses 10 + 22 × 10 = 230 of 277, leaving 47: loose, B's header plus three lines (40)
    // fit and a fourth would need 50; kept together, B's 80 does not fit, so none of it stays on
    // page one.
    QTest::newRow("junto") << true << 0;
    QTest::newRow("solto") << false << 3;
  }
  void grupoMantidoJunto() {
    QFETCH(bool, juntos);
    QFETCH(int, linhasDoGrupoNaPrimeira);
    RelatorioBandas r;
    R::Grupo g;
    g.chave = R::PorCampo(QStringLiteral("G"));
    g.juntos = juntos;
    g.cabecalho = R::Banda(10, {R::Campo({0, 0, 0, 10}, QStringLiteral("G"))});
    r.grupos = {g};
    r.detalhe = {R::Banda(10, {R::Campo({5, 0, 0, 10}, QStringLiteral("L"))})};
    // A4 portrait has 277 mm: the first group takes 230, the second needs 80.
    QVector<R::Registro> registros;
    for (int i = 0; i < 22; ++i) registros.append({{QStringLiteral("G"), QStringLiteral("GRUPO A")}, {QStringLiteral("L"), QStringLiteral("a%1").arg(i)}});
    for (int i = 0; i < 7; ++i) registros.append({{QStringLiteral("G"), QStringLiteral("GRUPO B")}, {QStringLiteral("L"), QStringLiteral("linhaB%1").arg(i)}});
    r.DefineRegistros(registros);
    const QStringList paginas = PaginasDoPdf(grava(r, QStringLiteral("juntos.pdf")));
    QCOMPARE(paginas.size(), 2);
    QCOMPARE(int(paginas[0].count(QStringLiteral("linhaB"))), linhasDoGrupoNaPrimeira);
    // Loose, B's header stays on page one and is not repeated, so "GRUPO B" appears on page two
    // only when the group was moved whole.
    QCOMPARE(paginas[1].contains(QStringLiteral("GRUPO B")), juntos);
  }

  // Without records: the band that says so, on the report's paper; a long column text is cut.
  void semRegistrosPapelECorte() {
    RelatorioBandas vazio = relatorioDeContas({});
    vazio.papel = QPageSize::Letter;
    // With no rows, the semRegistros band is printed instead, and the summary with its total is
    // left out.
    vazio.semRegistros = R::Banda(8, {R::Rotulo({0, 0, 0, 8}, QStringLiteral("Nada a imprimir."))});
    const QString pdf = grava(vazio, QStringLiteral("vazio.pdf"));
    QVERIFY(TextoDoPdf(pdf).contains(QStringLiteral("Nada a imprimir.")));
    QVERIFY(!TextoDoPdf(pdf).contains(QStringLiteral("Total geral")));
    // 612 x 792 points is Letter, so the paper set on the report is used even when there is
    // nothing to print.
    QCOMPARE(TamanhoDaPaginaPdf(pdf), QStringLiteral("612 x 792"));

    RelatorioBandas r;
    R::Elemento coluna = R::Campo({0, 0, 30, 5}, QStringLiteral("NOME"));
    // corta cuts the text to the 30-wide column and ends it with an ellipsis, so the word
    // "MUNICIPAIS" never reaches the output and the neighbouring column at x 30 stays readable.
    coluna.corta = true;
    r.detalhe = {R::Banda(5, {coluna, R::Campo({30, 0, 30, 5}, QStringLiteral("VIZINHA"))})};
    r.DefineRegistros({{{QStringLiteral("NOME"), QStringLiteral("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS")},
                        {QStringLiteral("VIZINHA"), QStringLiteral("123")}}});
    const QString texto = TextoDoPdf(grava(r, QStringLiteral("corte.pdf")));
    QVERIFY(texto.contains(QStringLiteral("…")));
    QVERIFY(!texto.contains(QStringLiteral("MUNICIPAIS")));
    QVERIFY(texto.contains(QStringLiteral("123")));
  }

  void arquivoQueNaoPodeSerGravado() {
    // The subdirectory does not exist, so the PDF cannot be opened for writing.
    const QString arquivo = dir.filePath(QStringLiteral("nao-existe/contas.pdf"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             relatorioDeContas({{"CAIXA", "CONTA 1", 100}}).GravaPdf(arquivo));
    // The failed write must throw and must leave no partial file behind.
    QVERIFY(!QFileInfo::exists(arquivo));
  }
};

QTEST_MAIN(TestRelatorioBandas)
#include "tst_RelatorioBandas.moc"
