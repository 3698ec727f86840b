// The printed error list of an export run, rendered to PDF and read back as text; and
// tcepb-export --pdf-erros on a throw-away installation.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "export/ListaErros.h"
#include "reports/ui/RelatorioErros.h"
#include "support/AmbienteExportacao.h"
#include "support/TextoPdf.h"

using namespace testsupport;

namespace {

// The second field is always "E"; the tests vary only the sequence, tag, key, message and
// guidance.
EntradaErro entrada(int seq, const QString& tipo, const QString& id, const QString& erro,
                    const QString& solucao) {
  return EntradaErro{seq, QStringLiteral("E"), tipo, id, erro, solucao};
}

CabecalhoRelatorioErros cabecalho() {
  CabecalhoRelatorioErros c;
  c.exercicio = QStringLiteral("2017");
  c.nome = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO TESTE");
  c.endereco = QStringLiteral("RUA DA MATRIZ, 1");
  c.cnpj = QStringLiteral("01.234.567/0001-89");
  // The date is expected in the PDF as 03/04/2017, day first.
  c.data = QDate(2017, 4, 3);
  return c;
}

// The lines that start with `rotulo` (blanks at the left ignored, runs of blanks made one).
QStringList linhasQueComecamCom(const QString& texto, const QString& rotulo) {
  // startsWith is used instead of contains so a label inside a guidance text is not counted, and
  // simplified() turns an empty key into the bare "ID:".
  QStringList achadas;
  for (const QString& l : texto.split(u'\n'))
    if (l.trimmed().startsWith(rotulo)) achadas << l.simplified();
  return achadas;
}

}  // namespace

class TestRelatorioErros : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  void cabecalhoGruposEDetalhes() {
    ListaErros erros;
    // The \r inside the guidance must start a new printed line, which is why the "Solução:" line
    // holds only its first part.
    erros.Adiciona(entrada(2, QStringLiteral("PROGRAMAS"), QStringLiteral("Gestão Administrativa"),
                           QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                           QStringLiteral("Entre no Cadastro de Programas\rInforme o Nome")));
    erros.Adiciona(entrada(3, QStringLiteral("ACAO"), QString(), QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                           QStringLiteral("Entre no Cadastro de Ações")));
    // This entry is added after the ACAO one, yet the report prints it with the other PROGRAMAS
    // key, before the ACAO group.
    erros.Adiciona(entrada(2, QStringLiteral("PROGRAMAS"), QStringLiteral("Saúde da Família"),
                           QStringLiteral("OBJETIVO DO MILENIO INVALIDO"),
                           QStringLiteral("Relacionamento Objetivo do Milênio / Programas do PPA")));
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));
    RelatorioErros(erros, cabecalho()).GravaPdf(pdf);
    const QStringList paginas = PaginasDoPdf(pdf);
    QCOMPARE(paginas.size(), 1);
    const QString& t = paginas[0];
    for (const char* esperado :
         {"RELATORIO DE ERROS EXPORTAÇÃO SAGRES", "Exercício: 2017",
          "PREFEITURA MUNICIPAL DE SÃO JOÃO DO TESTE", "RUA DA MATRIZ, 1", "01.234.567/0001-89",
          "03/04/2017", "Página 1 de 1"})
      QVERIFY2(t.contains(QString::fromUtf8(esperado)), qPrintable(t));
    // Tags in the order they first appear, each tag's keys together.
    QCOMPARE(linhasQueComecamCom(t, QStringLiteral("Tipo:")),
             QStringList({QStringLiteral("Tipo: PROGRAMAS"), QStringLiteral("Tipo: ACAO")}));
    QCOMPARE(linhasQueComecamCom(t, QStringLiteral("ID:")),
             QStringList({QStringLiteral("ID: Gestão Administrativa"), QStringLiteral("ID: Saúde da Família"),
                          QStringLiteral("ID:")}));
    QCOMPARE(linhasQueComecamCom(t, QStringLiteral("Erro:")),
             QStringList({QStringLiteral("Erro: DENOMINACAO DO PROGRAMA INVALIDO"),
                          QStringLiteral("Erro: OBJETIVO DO MILENIO INVALIDO"),
                          QStringLiteral("Erro: DENOMINACAO DA ACAO INVALIDA")}));
    QCOMPARE(linhasQueComecamCom(t, QStringLiteral("Solução:")),
             QStringList({QStringLiteral("Solução: Entre no Cadastro de Programas"),
                          QStringLiteral("Solução: Relacionamento Objetivo do Milênio / Programas do PPA"),
                          QStringLiteral("Solução: Entre no Cadastro de Ações")}));
    // The guidance's own line break.
    QCOMPARE(linhasQueComecamCom(t, QStringLiteral("Informe o Nome")).size(), 1);
  }

  void listaLongaEmVariasPaginas() {
    ListaErros erros;
    const QString solucao = QStringLiteral(
        "Acesse o Menu \"Relacionamento das Tabelas\" > \"Relacionamento das Unidades Orçamentárias "
        "(KEPO - SAGRES)\" e informe o código do Tribunal para a unidade; depois gere o arquivo "
        "novamente e confira a lista de erros antes de enviar os arquivos ao Tribunal de Contas.");
    // i % 3 sends 60 entries to UNIDADE ORCAMENTARIA and 30 to PROGRAMAS, interleaved, with i = 1
    // first, so UNIDADE is the first tag seen.
    for (int i = 1; i <= 90; ++i)
      erros.Adiciona(entrada(1, i % 3 ? QStringLiteral("UNIDADE ORCAMENTARIA") : QStringLiteral("PROGRAMAS"),
                             QStringLiteral("REGISTRO %1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("CODIGO DA UNIDADE INVALIDO"), solucao + QStringLiteral(" FIM%1").arg(i)));
    const QString pdf = dir.filePath(QStringLiteral("muitos.pdf"));
    RelatorioErros(erros, cabecalho()).GravaPdf(pdf);
    const QStringList paginas = PaginasDoPdf(pdf);
    // Ninety long guidances cannot fit on two pages.
    QVERIFY(paginas.size() >= 3);
    int detalhes = 0;
    for (int k = 0; k < paginas.size(); ++k) {
      QVERIFY(paginas[k].contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES")));
      QVERIFY2(paginas[k].contains(QStringLiteral("Página %1 de %2").arg(k + 1).arg(paginas.size())),
               qPrintable(paginas[k]));
      detalhes += int(linhasQueComecamCom(paginas[k], QStringLiteral("Solução:")).size());
    }
    // Every entry prints exactly one "Solução:" line, so 90 lines across the pages means none was
    // lost or printed twice at a page break.
    QCOMPARE(detalhes, 90);
    const QString todas = paginas.join(QString());
    // Each tag's header appears once over the whole document, so the interleaved entries are
    // gathered by tag and the header is not repeated on later pages.
    QCOMPARE(linhasQueComecamCom(todas, QStringLiteral("Tipo:")),
             QStringList({QStringLiteral("Tipo: UNIDADE ORCAMENTARIA"), QStringLiteral("Tipo: PROGRAMAS")}));
    // Each guidance printed whole.
    for (int i = 1; i <= 90; ++i) QVERIFY(todas.contains(QStringLiteral("FIM%1\n").arg(i)));
  }

  // tcepb-export on a machine without a display: the run's error list as a PDF file.
  void tcepbExportGravaAListaDeErrosEmPdf() {
    // Clearing SAGRES_NOME makes the export report an error for the budget unit.
    AmbienteExportacao amb(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = NULL;"));
    // The database is tcepb-export's alone.
    amb.run.reset();
    amb.dm.reset();
    const Instalacao& inst = *amb.inst;

    const QString programa = QStringLiteral(TCEPB_BIN_DIR "/tcepb-export");
    QVERIFY2(QFileInfo::exists(programa), "tcepb-export must be built before the tests run");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Display variables are removed so the child must run with no display server available.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ambiente.remove(QString::fromLatin1(v));
    auto executa = [&](const QStringList& argumentos) {
      QProcess p;
      p.setProcessEnvironment(ambiente);
      p.start(programa, QStringList{QStringLiteral("--programa"), inst.pasta(), QStringLiteral("--entidade"),
                                    QStringLiteral("1"), QStringLiteral("--saida"), inst.pasta() + QStringLiteral("saida")} +
                            argumentos);
      // A timeout of -1 waits without limit, however long the export takes.
      p.waitForFinished(-1);
      return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };

    // A run without the PDF needs no graphics at all.
    const auto [semPdf, erroSemPdf] = executa({QStringLiteral("--mes"), QStringLiteral("03")});
    // Month 03 must finish with exit code 0 without the PDF option.
    QVERIFY2(semPdf == 0, qPrintable(erroSemPdf));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("export.pdf"))));

    const QString pdf = dir.filePath(QStringLiteral("export.pdf"));
    const auto [saida, erro] = executa({QStringLiteral("--mes"), QStringLiteral("01"), QStringLiteral("--pdf-erros"), pdf});
    // Month 01 must exit with code 1, and the error list must be written to the PDF path given.
    QVERIFY2(saida == 1, qPrintable(erro));
    const QString t = TextoDoPdf(pdf);
    for (const char* esperado : {"RELATORIO DE ERROS EXPORTAÇÃO SAGRES", "Exercício: 2017",
                                 "PREFEITURA MUNICIPAL DE SÃO JOÃO DO TESTE", "Página 1 de 1"})
      QVERIFY2(t.contains(QString::fromUtf8(esperado)), qPrintable(t));
    // The cleared column yields a single tag and a single error in the printed list.
    QCOMPARE(linhasQueComecamCom(t, QStringLiteral("Tipo:")), QStringList{QStringLiteral("Tipo: UNIDADE ORCAMENTARIA")});
    QCOMPARE(linhasQueComecamCom(t, QStringLiteral("Erro:")),
             QStringList{QStringLiteral("Erro: NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO")});
  }
};

QTEST_MAIN(TestRelatorioErros)
#include "tst_RelatorioErros.moc"
