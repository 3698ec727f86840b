// The commitment files, line by line as the court reads them, from March 2017 of a small
// municipality: "Empenhos.txt", "Estorno.txt", "RelacionamentoEmpenhoLicitacao.txt" and
// "RelacionamentoEmpenhoObra.txt".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "export/ExportacaoSagres.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "platform/DataPacket.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
// Test-side padding: the expected lines are written out field by field.
QString esq(const QString& t, int n) { return t + QString(n - t.size(), u' '); }

// Items of the file list.
constexpr Arquivo kEmpenhos = Arquivo::Empenhos,
    kEstorno = Arquivo::Estorno,
    kObra = Arquivo::EmpenhoObra,
    kLicitacao = Arquivo::EmpenhoLicitacao;

// A commitment (or, with a negative amount, an annulment) as the test states it.
struct Empenho {
  int pkemp = 0;
  int nempg = 0;
  QString catec = u("3.3.90.30.01");
  QString vadem = u("1000.00");
  QString datae = u("2017-03-10");
  QString produ = u("Aquisição de combustível");
  QString tpem = u("OR");
  int ficha = 1;
  int codif = 10;
  QString proclic;  // empty: NULL
  int numlic = 0;   // 0: no bidding
  int codobra = 0;  // 0: no work
  int pkempa = 0;   // an annulment: the commitment it annuls
  QString dtliq;    // empty: NULL
  QString dtInserir = u("2017-03-01");
};

QString literal(const QString& t) {
  return t.isEmpty() ? u("NULL") : u'\'' + QString(t).replace(u'\'', u("''")) + u'\'';
}
QString inteiro(int n) { return n ? QString::number(n) : u("NULL"); }

QString insere(const Empenho& e) {
  return u("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CATEGORIA, GRUPO, MODALIDADE, "
           "ELEMENTO, DESDOBRO, CATEC, TPEM, DATAE, VADEM, PRODU, CODIF, VINGRUPO, VINCODIGO, "
           "PROCLIC, NUMLIC, CODOBRA, DTLIQ, DT_INSERIR) VALUES (") +
         QStringList{QString::number(e.pkemp), inteiro(e.pkempa), QString::number(e.nempg),
                     QString::number(e.ficha), literal(e.catec.mid(0, 1)),
                     literal(e.catec.mid(2, 1)), literal(e.catec.mid(4, 2)),
                     literal(e.catec.mid(7, 2)), literal(e.catec.mid(10, 2)), literal(e.catec),
                     literal(e.tpem), literal(e.datae), e.vadem, literal(e.produ),
                     QString::number(e.codif), u("'01'"), u("'001'"), literal(e.proclic),
                     inteiro(e.numlic), inteiro(e.codobra), literal(e.dtliq),
                     literal(e.dtInserir)}
             .join(u(", ")) +
         u(");");
}

// The court's sub-element table as the court distributes it, with three-digit SUB codes:
// element 39 has the fallback "099", element 30 has none.
void GravaSubelementos(const QString& pasta,
                       const QString& arquivo = u("ZARID_SUBELEMDESP_2013.XML")) {
  DataPacket p;
  p.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("SUB"), 3),
              FieldDef::text(u("DESCRICAO"), 256)};
  const char* linhas[][2] = {{"11", "001"}, {"30", "001"}, {"30", "016"}, {"39", "044"},
                             {"39", "099"}, {"51", "091"}, {"52", "001"}, {"90", "001"},
                             {"93", "001"}};
  for (const auto& l : linhas) p.rows.append({u(l[0]), u(l[1]), u("DESCRICAO")});
  p.save(pasta + arquivo);
}
// The element table, without element 93.
void GravaElementos(const QString& pasta, const QString& arquivo = u("ZARID_ELEMDESP_2013.XML")) {
  DataPacket p;
  p.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("DESCRICAO"), 256)};
  for (const char* e : {"11", "30", "39", "51", "52", "90"}) p.rows.append({u(e), u("ELEMENTO")});
  p.save(pasta + arquivo);
}

class Empenhos : public ::testing::Test {
 protected:
  // The municipality with the registers of the commitments, the test's own SQL, its
  // commitments, a journal that agrees with them and the court's tables.
  void monta(const QList<Empenho>& empenhos, const QString& extra = {},
             bool tabelaElementos = true) {
    amb.reset();
    QString sql = readFixture(u("empenhos_cadastros.sql")) + extra;
    for (const Empenho& e : empenhos) sql += insere(e) + u'\n';
    sql += readFixture(u("empenhos_diario.sql"));
    amb = std::make_unique<AmbienteExportacao>(sql, false);
    GravaSubelementos(amb->inst->pastaTabelas());
    if (tabelaElementos) GravaElementos(amb->inst->pastaTabelas());
  }
  ResultadoExportacao gera(const QList<Arquivo>& itens, int mes = 3) { return amb->gera(mes, itens); }
  // A file of March.
  QStringList linhas(const QString& arquivo) const {
    return amb->linhas(u("201001032017") + arquivo);
  }
  std::optional<EstadoArquivo> estado(const QString& arquivo) const { return amb->estado(arquivo); }
  QStringList erros() const {
    QStringList l;
    for (const EntradaErro& e : amb->run->Erros().entradas())
      l << QString::number(e.SEQ) + QChar(u'|') + e.TIPO + QChar(u'|') + e.ID + QChar(u'|') +
               e.ERRO + QChar(u'|') + e.SOLUCAO;
    return l;
  }

  std::unique_ptr<AmbienteExportacao> amb;
};

// Columns of "Empenhos.txt" (0-based start, width) that the tests look at.
struct Colunas {
  int inicio, largura;
};
constexpr Colunas kUg{0, 6}, kSubelemento{40, 2}, kModalidade{42, 2}, kNumeroLicitacao{44, 9},
    kNumeroEmpenho{53, 7}, kEspecie{60, 1}, kParte1{85, 255}, kParte2{340, 255}, kCredor{595, 14},
    kTipoObjeto{609, 1}, kNumeroObra{610, 8}, kOrdenador{622, 11};
QString campo(const QString& linha, Colunas c) { return linha.mid(c.inicio, c.largura); }

const QString kEmpenhosDoModuloContas = u("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

TEST_F(Empenhos, LinhaCompletaDeUmEmpenhoComLicitacao) {
  Empenho e;
  e.pkemp = 1;
  e.nempg = 101;
  e.vadem = u("1234.50");
  e.proclic = u("15");
  e.numlic = 1;  // PE01, process number 15
  monta({e});
  EXPECT_EQ(gera({kEmpenhos, kObra, kLicitacao}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(erros(), QStringList());

  const QString linha = u("201001")                                 // managing unit
                        + u("2017")                                 // year of the date
                        + u("00102")                                // budget unit 01.02
                        + u("04") + u("122")                        // function, sub-function
                        + u("0001") + u("2001")                     // programme, action
                        + u("000000")                               //
                        + u("3") + u("3") + u("90") + u("30")       // category .. element
                        + u("01")                                   // sub-element
                        + u("10")                                   // pregão eletrônico
                        + u("000152017")                            // process 15 of 2017
                        + u("0000101")                              // commitment number
                        + u("1")                                    // ordinary
                        + u("10032017")                             // date
                        + u("0000000001234,50")                     // amount
                        + esq(u("AQUISICAO DE COMBUSTIVEL"), 255)   // description, part 1
                        + esq(u("."), 255)                          // part 2
                        + u("12345678000190")                       // creditor's CNPJ
                        + u("5")                                    // consumption goods
                        + u("00000000")                             // no work
                        + u("1001")                                 // court source
                        + u("11122233344")                          // expense officer
                        + u("000000");
  ASSERT_EQ(linha.size(), 639);
  EXPECT_EQ(linhas(u("Empenhos.txt")), QStringList{linha});
  EXPECT_EQ(estado(u("Empenhos.txt")), EstadoArquivo::Gravado);

  EXPECT_EQ(linhas(u("RelacionamentoEmpenhoLicitacao.txt")),
            QStringList{u("201001") + u("00102") + u("0000101") + u("201001") + u("000000001") +
                        u("03") + u("000000")});
  // No work: an empty file and status "3".
  EXPECT_EQ(linhas(u("RelacionamentoEmpenhoObra.txt")), QStringList());
  EXPECT_EQ(estado(u("RelacionamentoEmpenhoObra.txt")), EstadoArquivo::SemDados);
}

TEST_F(Empenhos, NumeroDaObraNoElemento39Subelemento44) {
  Empenho semObra;
  semObra.pkemp = 1;
  semObra.nempg = 201;
  semObra.catec = u("3.3.90.39.44");
  Empenho comObra = semObra;
  comObra.pkemp = 2;
  comObra.nempg = 202;
  comObra.codobra = 1;  // court number 345, local number 12
  Empenho elemento51 = comObra;
  elemento51.pkemp = 3;
  elemento51.nempg = 203;
  elemento51.catec = u("4.4.90.51.01");  // court sub-element 91
  Empenho elemento52 = comObra;          // a work on element 52 is not sent in this file
  elemento52.pkemp = 4;
  elemento52.nempg = 204;
  elemento52.catec = u("4.4.90.52.01");
  monta({semObra, comObra, elemento51, elemento52});
  EXPECT_EQ(gera({kEmpenhos, kObra}), ResultadoExportacao::ComErros);

  EXPECT_EQ(erros(),
            QStringList{u("15|EMPENHOS|201|PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO "
                          "SUBELEMENTO 44 OU 47 OU NO ELEMENTO DE DESPESA \"51\", DEVERÁ SER "
                          "INFORMADO O Nº DA OBRA|") +
                        kEmpenhosDoModuloContas});
  // The file was written whole, then rejected.
  EXPECT_EQ(estado(u("Empenhos.txt")), EstadoArquivo::Rejeitado);
  EXPECT_FALSE(QFileInfo::exists(amb->saida + u("201001032017Empenhos.txt")));
  EXPECT_EQ(amb->run->Status()[0].linhas, u("4"));

  // The work file has every commitment linked to a work, with the work's local number.
  const QString inicio = u("201001") + u("00102");
  EXPECT_EQ(linhas(u("RelacionamentoEmpenhoObra.txt")),
            (QStringList{inicio + u("0000202") + u("201001") + u("00000012") + u("000000"),
                         inicio + u("0000203") + u("201001") + u("00000012") + u("000000"),
                         inicio + u("0000204") + u("201001") + u("00000012") + u("000000")}));
  EXPECT_EQ(estado(u("RelacionamentoEmpenhoObra.txt")), EstadoArquivo::Gravado);
}

TEST_F(Empenhos, ObraSubelementoETipoDoObjetoNasColunasDoArquivo) {
  // Without the missing work the file is kept: its columns are read back.
  const struct {
    const char* catec;
    int codobra;
    const char* subelemento;
    const char* tipoObjeto;
    const char* obra;
  } casos[] = {
      {"3.3.90.39.44", 1, "44", "1", "00000345"},  // the court's work number
      {"4.4.90.51.01", 1, "91", "4", "00000345"},  // court sub-element from the mapping
      {"4.4.90.52.01", 1, "01", "3", "00000000"},  // a work not required: zeros
      {"3.3.90.30.01", 0, "01", "5", "00000000"},
      {"3.3.90.30.16", 0, "16", "7", "00000000"},
      {"3.3.90.90.01", 0, "01", "7", "00000000"},
      {"3.3.90.39.05", 0, "99", "1", "00000000"},  // not in the table, "099" is: silently "99"
  };
  QList<Empenho> empenhos;
  int n = 0;
  for (const auto& c : casos) {
    Empenho e;
    e.pkemp = ++n;
    e.nempg = 300 + n;
    e.catec = u(c.catec);
    e.codobra = c.codobra;
    empenhos << e;
  }
  monta(empenhos);
  EXPECT_EQ(gera({kEmpenhos}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(erros(), QStringList());
  const QStringList l = linhas(u("Empenhos.txt"));
  ASSERT_EQ(l.size(), int(std::size(casos)));
  for (int i = 0; i < l.size(); ++i) {
    EXPECT_EQ(campo(l[i], kSubelemento), u(casos[i].subelemento)) << casos[i].catec;
    EXPECT_EQ(campo(l[i], kTipoObjeto), u(casos[i].tipoObjeto)) << casos[i].catec;
    EXPECT_EQ(campo(l[i], kNumeroObra), u(casos[i].obra)) << casos[i].catec;
  }
}

TEST_F(Empenhos, ModalidadeENumeroDaLicitacao) {
  const struct {
    int numlic;
    const char* proclic;
    const char* modalidade;
    const char* numero;
  } casos[] = {
      {1, "15", "10", "000152017"},         // short process number with the insertion year
      {2, "9", "01", "123452016"},          // nine characters, as they are
      {3, "7", "12", "000072017"},          // "carona": modality 12, the number as any other
      {0, "99", "09", "000000000"},         // no bidding although PROCLIC is filled
      {1, "", "10", "000000000"},           // a bidding but no process number on the commitment
  };
  QList<Empenho> empenhos;
  int n = 0;
  for (const auto& c : casos) {
    Empenho e;
    e.pkemp = ++n;
    e.nempg = 400 + n;
    e.numlic = c.numlic;
    e.proclic = u(c.proclic);
    empenhos << e;
  }
  monta(empenhos);
  EXPECT_EQ(gera({kEmpenhos, kLicitacao}), ResultadoExportacao::Sucesso);
  const QStringList l = linhas(u("Empenhos.txt"));
  ASSERT_EQ(l.size(), int(std::size(casos)));
  for (int i = 0; i < l.size(); ++i) {
    EXPECT_EQ(campo(l[i], kModalidade), u(casos[i].modalidade)) << i;
    EXPECT_EQ(campo(l[i], kNumeroLicitacao), u(casos[i].numero)) << i;
  }
  // Only the commitments linked to a bidding relate to one; the kind of the bidding register.
  const QString inicio = u("201001") + u("00102");
  EXPECT_EQ(linhas(u("RelacionamentoEmpenhoLicitacao.txt")),
            (QStringList{inicio + u("0000401") + u("201001") + u("000000001") + u("03") + u("000000"),
                         inicio + u("0000402") + u("201001") + u("000000002") + u("01") + u("000000"),
                         inicio + u("0000403") + u("201001") + u("000000003") + u("03") + u("000000"),
                         inicio + u("0000405") + u("201001") + u("000000001") + u("03") + u("000000")}));
}

TEST_F(Empenhos, NumeroDeLicitacaoLongoNaoECortado) {
  Empenho e;
  e.pkemp = 1;
  e.nempg = 501;
  e.numlic = 1234567890;
  e.proclic = u("1");
  monta({e}, u("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, LICITACAO, MODLIC, CARONA) "
               "VALUES (1234567890, 2, '22', 'TOM3', 'N');"));
  EXPECT_EQ(gera({kLicitacao}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas(u("RelacionamentoEmpenhoLicitacao.txt")),
            QStringList{u("201001") + u("00102") + u("0000501") + u("201001") + u("1234567890") +
                        u("01") + u("000000")});
}

TEST_F(Empenhos, DescricaoEmDuasPartesEEspecie) {
  const QString inicio = u("Contratação de serviços - ");  // 26 characters, 25 once cleaned
  const QString resto = QString(275, u'x');
  Empenho longo;
  longo.pkemp = 1;
  longo.nempg = 601;
  longo.produ = inicio + resto;  // 300 characters once cleaned
  longo.tpem = u("GL");
  Empenho vazio = longo;
  vazio.pkemp = 2;
  vazio.nempg = 602;
  vazio.produ.clear();
  vazio.tpem = u("ES");
  Empenho outroTipo = vazio;
  outroTipo.pkemp = 3;
  outroTipo.nempg = 603;
  outroTipo.tpem = u("XX");
  monta({longo, vazio, outroTipo});
  EXPECT_EQ(gera({kEmpenhos}), ResultadoExportacao::Sucesso);
  const QStringList l = linhas(u("Empenhos.txt"));
  ASSERT_EQ(l.size(), 3);
  const QString limpo = u("CONTRATACAO DE SERVICOS  ") + QString(275, u'X');
  ASSERT_EQ(limpo.size(), 300);
  EXPECT_EQ(campo(l[0], kParte1), limpo.left(255));
  EXPECT_EQ(campo(l[0], kParte2), esq(limpo.mid(255), 255));
  EXPECT_EQ(campo(l[0], kEspecie), u("3"));
  EXPECT_EQ(campo(l[1], kParte1), esq(u("NADA INFORMADO"), 255));
  EXPECT_EQ(campo(l[1], kParte2), esq(u("."), 255));
  EXPECT_EQ(campo(l[1], kEspecie), u("2"));
  EXPECT_EQ(campo(l[2], kEspecie), u(" "));
  for (const QString& x : l) EXPECT_EQ(x.size(), 639);
}

// The four files are written with the same statements whatever the number of commitments: the
// court tables are read once per run and nothing is looked up per record, validations included.
TEST_F(Empenhos, OsComandosNaoCrescemComOsEmpenhos) {
  const auto preparados = [&](int copias) {
    QList<Empenho> lista;
    for (int c = 0; c < copias; ++c)
      for (int k = 0; k < 7; ++k) {
        Empenho e;
        e.pkemp = 1 + 10 * c + k;
        e.nempg = 800 + 10 * c + k;
        switch (k) {
          case 0: e.proclic = u("15"); e.numlic = 1; break;  // with a bidding
          case 1: e.codif = 11; break;                         // creditor without tax number
          case 2: e.catec = u("3.3.90.30.07"); break;          // sub-element not in the table
          case 3: e.catec = u("3.3.90.93.01"); break;          // element not in the table
          case 4: e.datae = u("2017-03-25"); break;            // no officer on the date
          case 5: e.catec = u("3.3.90.39.44"); break;          // a work required
          case 6: e.vadem = u("-150.00"); e.pkempa = 1 + 10 * c; break;  // an annulment
        }
        lista << e;
      }
    monta(lista, u("UPDATE ZARID_ORDENADOR SET DTPRESTACAO_FIM = '2017-03-20' WHERE UNIDADE = '1';"));
    const quint64 antes = amb->dm->Conexao.statementsPrepared();
    EXPECT_EQ(gera({kEmpenhos, kEstorno, kObra, kLicitacao}), ResultadoExportacao::ComErros);
    EXPECT_EQ(linhas(u("Estorno.txt")).size(), copias);
    return amb->dm->Conexao.statementsPrepared() - antes;
  };
  const quint64 um = preparados(1);
  EXPECT_GT(um, 0u);
  EXPECT_EQ(preparados(12), um);
}

TEST_F(Empenhos, AsSeisValidacoes) {
  Empenho semCpf;  // 1: a creditor without a tax number: its code goes in the field
  semCpf.pkemp = 1;
  semCpf.nempg = 701;
  semCpf.codif = 11;
  Empenho subInvalido = semCpf;  // 2: (30, 07) and (30, 99) absent from the court's table
  subInvalido.pkemp = 2;
  subInvalido.nempg = 702;
  subInvalido.codif = 10;
  subInvalido.catec = u("3.3.90.30.07");
  Empenho elementoInvalido = subInvalido;  // 3: element 93 absent from the element table
  elementoInvalido.pkemp = 3;
  elementoInvalido.nempg = 703;
  elementoInvalido.catec = u("3.3.90.93.01");
  Empenho semOrdenador = subInvalido;  // 4: no officer on that date
  semOrdenador.pkemp = 4;
  semOrdenador.nempg = 704;
  semOrdenador.catec = u("3.3.90.30.01");
  semOrdenador.datae = u("2017-03-25");
  Empenho naoMapeado = subInvalido;  // 5: a category without a court sub-element
  naoMapeado.pkemp = 5;
  naoMapeado.nempg = 705;
  naoMapeado.catec = u("3.1.90.11.01");
  Empenho semObra = subInvalido;  // 6
  semObra.pkemp = 6;
  semObra.nempg = 706;
  semObra.catec = u("3.3.90.39.44");
  monta({semCpf, subInvalido, elementoInvalido, semOrdenador, naoMapeado, semObra},
        u("UPDATE ZARID_ORDENADOR SET DTPRESTACAO_FIM = '2017-03-20' WHERE UNIDADE = '1';"));
  EXPECT_EQ(gera({kEmpenhos}), ResultadoExportacao::ComErros);
  // The lines of the file as it was completed, before its rejection removed it.
  const QStringList l = amb->frente.gravados.value(u("201001032017Empenhos.txt"));
  EXPECT_EQ(erros(),
            (QStringList{
                u("15|EMPENHOS|11|CPF/CNPJ DO CREDOR INVALIDO|INFORME NO MODULO CONTAS MENU "
                  "CADASTROS AUXILIARES, 3-FORNECEDORES"),
                u("15|EMPENHOS|702|SUBELEMENTO INFORMADO NO EMPENHO - [30 (07) ] NÃO É VÁLIDO|") +
                    kEmpenhosDoModuloContas,
                u("15|EMPENHOS|703|ELEMENTO INFORMADO NO EMPENHO - [93] NÃO É VÁLIDO|") +
                    kEmpenhosDoModuloContas,
                u("15|EMPENHOS|704|CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 1|INFORME NESSE "
                  "MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE "
                  "ORÇAMENTÁRIA)"),
                u("15|EMPENHOS|3.1.90.11|SUB ELEMENTO DO TCE NÃO INFORMADO|INFORME NESSE MODULO, "
                  "MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE SUBELEMENTOS"),
                u("15|EMPENHOS|706|PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO "
                  "44 OU 47 OU NO ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA "
                  "OBRA|") +
                    kEmpenhosDoModuloContas,
            }));
  // Every commitment was written, then the file was rejected.
  EXPECT_EQ(estado(u("Empenhos.txt")), EstadoArquivo::Rejeitado);
  EXPECT_FALSE(QFileInfo::exists(amb->saida + u("201001032017Empenhos.txt")));
  EXPECT_EQ(amb->run->Status()[0].linhas, u("6"));

  ASSERT_EQ(l.size(), 6);
  for (const QString& x : l) EXPECT_EQ(x.size(), 639);
  EXPECT_EQ(campo(l[0], kCredor), u("00000000000011"));  // the creditor's code
  EXPECT_EQ(campo(l[1], kSubelemento), u("99"));         // written "99" although absent
  EXPECT_EQ(campo(l[1], kTipoObjeto), u("7"));           // element 30, sub-element 99
  EXPECT_EQ(campo(l[2], kSubelemento), u("01"));
  EXPECT_EQ(campo(l[3], kOrdenador), u("00000000000"));  // no officer
  EXPECT_EQ(campo(l[2], kOrdenador), u("11122233344"));
  EXPECT_EQ(campo(l[4], kSubelemento), u("01"));         // the local sub-element
  EXPECT_EQ(campo(l[4], kTipoObjeto), u("6"));
  EXPECT_EQ(campo(l[5], kNumeroObra), u("00000000"));
}

TEST_F(Empenhos, SemTabelaDeElementosOElementoNaoEConferido) {
  Empenho elemento93;
  elemento93.pkemp = 1;
  elemento93.nempg = 801;
  elemento93.catec = u("3.3.90.93.01");
  Empenho subInvalido = elemento93;
  subInvalido.pkemp = 2;
  subInvalido.nempg = 802;
  subInvalido.catec = u("3.3.90.30.07");
  monta({elemento93, subInvalido}, u("DELETE FROM ZARID_ORDENADOR WHERE UNIDADE = '1';"), false);
  EXPECT_EQ(gera({kEmpenhos}), ResultadoExportacao::ComErros);
  // Element 93 is not checked. A second problem of a commitment already listed under the same
  // key is not listed again (the sub-element of 802 comes first, the officer is not listed).
  EXPECT_EQ(erros(),
            (QStringList{
                u("15|EMPENHOS|801|CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 1|INFORME NESSE "
                  "MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE "
                  "ORÇAMENTÁRIA)"),
                u("15|EMPENHOS|802|SUBELEMENTO INFORMADO NO EMPENHO - [30 (07) ] NÃO É VÁLIDO|") +
                    kEmpenhosDoModuloContas,
            }));
}

// The court's tables stored in lower case (as copied from a Windows machine) are the tables the
// checks use, not tables that are missing: both checks stay on.
TEST_F(Empenhos, TabelasDoTceEmMinusculasSaoAsMesmas) {
  Empenho elemento93;
  elemento93.pkemp = 1;
  elemento93.nempg = 801;
  elemento93.catec = u("3.3.90.93.01");
  Empenho subInvalido = elemento93;
  subInvalido.pkemp = 2;
  subInvalido.nempg = 802;
  subInvalido.catec = u("3.3.90.30.07");
  monta({elemento93, subInvalido}, {}, false);
  const QString pasta = amb->inst->pastaTabelas();
  QFile::remove(pasta + u("ZARID_SUBELEMDESP_2013.XML"));
  GravaSubelementos(pasta, u("zarid_subelemdesp_2013.xml"));
  GravaElementos(pasta, u("Zarid_ElemDesp_2013.xml"));
  EXPECT_EQ(gera({kEmpenhos}), ResultadoExportacao::ComErros);
  EXPECT_EQ(erros(),
            (QStringList{
                u("15|EMPENHOS|801|ELEMENTO INFORMADO NO EMPENHO - [93] NÃO É VÁLIDO|") +
                    kEmpenhosDoModuloContas,
                u("15|EMPENHOS|802|SUBELEMENTO INFORMADO NO EMPENHO - [30 (07) ] NÃO É VÁLIDO|") +
                    kEmpenhosDoModuloContas,
            }));
}

// A court table without a field the checks read stops the file with a message that names the
// file and the field.
TEST_F(Empenhos, TabelaDoTceSemCampoNomeiaOArquivo) {
  Empenho e;
  e.pkemp = 1;
  e.nempg = 801;
  monta({e});
  DataPacket p;
  p.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("CODIGO"), 3)};
  p.rows.append({u("30"), u("001")});
  p.save(amb->inst->pastaTabelas() + u("ZARID_SUBELEMDESP_2013.XML"));
  try {
    gera({kEmpenhos});
    ADD_FAILURE() << "a remessa seguiu sem o campo da tabela";
  } catch (const ErroEntradaSaida& erro) {
    const QString texto = QString::fromUtf8(erro.what());
    EXPECT_TRUE(texto.contains(u("ZARID_SUBELEMDESP_2013.XML"))) << erro.what();
    EXPECT_TRUE(texto.contains(u("o campo SUB"))) << erro.what();
  }
  EXPECT_FALSE(QFileInfo::exists(amb->saida + u("201001032017Empenhos.txt")));
}

TEST_F(Empenhos, EstornoSemSinalEFiltroDosValidos) {
  Empenho e;
  e.pkemp = 1;
  e.nempg = 101;
  Empenho outro = e;
  outro.pkemp = 2;
  outro.nempg = 102;
  Empenho estorno = e;  // 150,00 annulled, no motive, not liquidated
  estorno.pkemp = 3;
  estorno.nempg = 103;
  estorno.pkempa = 1;
  estorno.vadem = u("-150.00");
  estorno.datae = u("2017-03-20");
  estorno.produ.clear();
  Empenho estornoSemCpf = outro;  // of a creditor without a tax number, liquidated
  estornoSemCpf.pkemp = 4;
  estornoSemCpf.codif = 11;
  estornoSemCpf.nempg = 104;
  estornoSemCpf.pkempa = 2;
  estornoSemCpf.vadem = u("-20.05");
  estornoSemCpf.datae = u("2017-03-21");
  estornoSemCpf.produ = u("Anulação por\r\nerro de 'digitação'");
  estornoSemCpf.dtliq = u("2017-03-15");
  monta({e, outro, estorno, estornoSemCpf});

  const QString primeira = u("201001") + u("2017") + u("00102") + u("0000101") + u("0000103") +
                           u("20032017") + u("0000000000150,00") + esq(u("NAO INFORMADO"), 120) +
                           u("N") + u("000000");
  ASSERT_EQ(primeira.size(), 180);
  const QString segunda = u("201001") + u("2017") + u("00102") + u("0000102") + u("0000104") +
                          u("21032017") + u("0000000000020,05") +
                          esq(u("ANULACAO PORERRO DE  DIGITACAO"), 120) + u("S") + u("000000");

  EXPECT_EQ(gera({kEstorno}), ResultadoExportacao::Sucesso);
  QStringList l = linhas(u("Estorno.txt"));
  l.sort();  // the query has no ordering clause
  EXPECT_EQ(l, (QStringList{primeira, segunda}));

  amb->run->selecao.validar = true;
  EXPECT_EQ(gera({kEstorno}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas(u("Estorno.txt")), QStringList{primeira});

  // Annulments are not commitments of the file of commitments.
  gera({kEmpenhos});
  EXPECT_EQ(linhas(u("Empenhos.txt")).size(), 2);
}

TEST_F(Empenhos, ConsolidadoSemCondicaoDeEntidade) {
  Empenho prefeitura;
  prefeitura.pkemp = 1;
  prefeitura.nempg = 101;
  prefeitura.numlic = 1;
  prefeitura.proclic = u("15");
  prefeitura.codobra = 1;
  Empenho camara = prefeitura;
  camara.pkemp = 2;
  camara.nempg = 102;
  camara.ficha = 2;
  Empenho estornoCamara = camara;
  estornoCamara.pkemp = 3;
  estornoCamara.nempg = 103;
  estornoCamara.pkempa = 2;
  estornoCamara.vadem = u("-10.00");
  Empenho extra = prefeitura;  // an extra-budgetary line is never sent
  extra.pkemp = 4;
  extra.nempg = 104;
  extra.ficha = 3;
  monta({prefeitura, camara, estornoCamara, extra});
  const QList<Arquivo> itens = {kEmpenhos, kEstorno, kObra, kLicitacao};
  const QStringList arquivos = {u("Empenhos.txt"), u("Estorno.txt"),
                                u("RelacionamentoEmpenhoObra.txt"),
                                u("RelacionamentoEmpenhoLicitacao.txt")};

  // The managing unit 201001 has only the prefeitura.
  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (const QString& a : arquivos.mid(0, 1) + arquivos.mid(2)) {
    const QStringList l = linhas(a);
    ASSERT_EQ(l.size(), 1) << a.toStdString();
    EXPECT_EQ(campo(l[0], kUg), u("201001")) << a.toStdString();
  }
  EXPECT_EQ(estado(u("Estorno.txt")), EstadoArquivo::SemDados);

  // Consolidated: both entities, each with its own managing unit, whatever entity condition a
  // previous file left behind.
  amb->run->selecao.consolidado = true;
  amb->run->estado.FILTRO_EMPRESA = u(" AND (B.EMPRESA IN(99))");
  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (const QString& a : arquivos.mid(0, 1) + arquivos.mid(2)) {
    const QStringList l = linhas(a);
    ASSERT_EQ(l.size(), 2) << a.toStdString();
    EXPECT_EQ(campo(l[0], kUg), u("201001")) << a.toStdString();
    EXPECT_EQ(campo(l[1], kUg), u("201002")) << a.toStdString();
  }
  const QStringList estornos = linhas(u("Estorno.txt"));
  ASSERT_EQ(estornos.size(), 1);
  EXPECT_EQ(campo(estornos[0], kUg), u("201002"));
  EXPECT_EQ(amb->run->estado.FILTRO_EMPRESA, QString());
  // The câmara's commitment has the câmara's officer.
  EXPECT_EQ(campo(linhas(u("Empenhos.txt"))[1], kOrdenador), u("55566677788"));
}

TEST_F(Empenhos, NumeroDoEmpenhoNosFormatosDeNumeracao) {
  const struct {
    const char* formato;
    int nempg;
    const char* tribunal;
    const char* anulado;  // the annulled commitment's number in "Estorno.txt": code 7
  } casos[] = {
      {"D", 1234567, "0123567", "1234567"},   // seven characters: "0" + 1-3 + 5-7
      {"D", 12345678, "1234678", "1234567"},  // otherwise 1-4 + 6-8
      {"M", 123456, "0123456", "0123456"},    // six characters: "0" in front
      {"M", 12345, "0012345", "0012345"},     // as it is, then the code rule pads it
      {"P", 123456, "0123456", "0123456"},    // plain numbering: as it is
  };
  for (const auto& c : casos) {
    Empenho e;
    e.pkemp = 1;
    e.nempg = c.nempg;
    Empenho estorno = e;
    estorno.pkemp = 2;
    estorno.nempg = c.nempg + 1;
    estorno.pkempa = 1;
    estorno.vadem = u("-1.00");
    monta({e, estorno}, u("UPDATE CADCLI SET FORMATO_EMP = '%1';").arg(u(c.formato)));
    gera({kEmpenhos, kEstorno, kLicitacao, kObra});
    const QStringList l = linhas(u("Empenhos.txt"));
    ASSERT_EQ(l.size(), 1) << c.formato;
    EXPECT_EQ(campo(l[0], kNumeroEmpenho), u(c.tribunal)) << c.formato << " " << c.nempg;
    // The annulled commitment's number goes as it is stored, not in the court's form.
    const QStringList est = linhas(u("Estorno.txt"));
    ASSERT_EQ(est.size(), 1);
    EXPECT_EQ(est[0].mid(15, 7), u(c.anulado)) << c.formato << " " << c.nempg;
  }
}

// What these files need from the shared generator run, on a layout of the test's own: values
// derived once per record before its validations, an error description naming the record's
// values, a select list naming two columns alike, and a field padded with zeros but never cut.
TEST_F(Empenhos, GeracaoComValoresDoRegistro) {
  monta({});
  amb->escolha->EscolheMes(3);
  amb->run->estado.PREFIXO = u("T");
  amb->run->estado.CaminhoTXT = amb->saida + u("T");
  auto preparados = std::make_shared<QStringList>();
  Layout l;
  l.arquivo = u("Teste.txt");
  l.numeroErro = 99;
  l.tag = u("TESTE");
  l.sql = [](ContextoGeracao&) {
    return u("SELECT 'A' AS X, 7 AS N, 'B' AS X FROM RDB$DATABASE UNION ALL "
             "SELECT 'C', 1234567890, 'D' FROM RDB$DATABASE");
  };
  l.preparaRegistro = [preparados](const Registro& r) { preparados->append(r.texto(u("X"))); };
  l.validacoes = {{[preparados](const Registro& r) { return preparados->last() == r.texto(u("X")); },
                   u("SOLUCAO"), u("NAO USADO"), Coluna(u("N")),
                   [preparados](const Registro&) { return u("PREPARADO ") + preparados->last(); }}};
  l.campos = {Bruto(1, u("X")), CompletaZeros(9, u("N"))};
  GeraLayout(*amb->run, l);
  EXPECT_EQ(*preparados, (QStringList{u("A"), u("C")}));
  ASSERT_EQ(amb->run->Erros().entradas().size(), 2);
  EXPECT_EQ(amb->run->Erros().entradas()[1].ERRO, u("PREPARADO C"));
  EXPECT_EQ(amb->run->Erros().entradas()[1].ID, u("1234567890"));
  EXPECT_EQ(amb->run->Erros().entradas()[1].SEQ, 99);
  // Rejected: the lines are counted before the file goes.
  EXPECT_EQ(amb->run->Status().last().estado, EstadoArquivo::Rejeitado);
  EXPECT_EQ(amb->frente.totalParte, 2);

  l.validacoes.clear();
  GeraLayout(*amb->run, l);
  QFile f(amb->saida + u("TTeste.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("A000000007\r\nC1234567890\r\n"));
}

}  // namespace
