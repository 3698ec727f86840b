// What the commitment file derives from a commitment, case by case.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "layouts/budget/DerivacoesEmpenho.h"
#include "platform/DataPacket.h"

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

TEST(DerivacoesEmpenho, EspecieDoEmpenho) {
  const struct {
    const char* tpem;
    const char* especie;
  } casos[] = {{"OR", "1"}, {"AD", "1"}, {"ES", "2"}, {"RD", "2"}, {"GL", "3"},
               {"XX", ""},  {"", ""},    {"or", ""}};
  for (const auto& c : casos) EXPECT_EQ(EspecieEmpenho(u(c.tpem)), u(c.especie)) << c.tpem;
}

TEST(DerivacoesEmpenho, SubelementoDoEmpenho) {
  const struct {
    const char* codTce;
    const char* desdobro;
    const char* subelemento;
  } casos[] = {
      {"3.3.90.39.44", "01", "44"},  // characters 11-12 of the court classification win
      {"3.3.90.39.01", "44", "01"},
      {"", "07", "07"},              // not mapped: the local sub-element
      {" . .  .  .", "07", "07"},    // the mask's empty value
      {"3.3.90.39.  ", "5", "05"},   // blank sub-element in the mask; local one in two digits
      {"3.3.90.39.4", "01", "04"},   // one digit at character 11
      {"", "", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(SubelementoDoEmpenho(u(c.codTce), u(c.desdobro)), u(c.subelemento))
        << c.codTce << " / " << c.desdobro;
}

TEST(DerivacoesEmpenho, SubelementoDaTabelaDoTribunalPelosDoisUltimosDigitos) {
  const struct {
    const char* codigo;
    const char* subelemento;
  } casos[] = {{"001", "01"}, {"01", "01"}, {"1", "01"}, {"099", "99"},
               {"99", "99"},  {" 44 ", "44"}, {"", ""}};
  for (const auto& c : casos) EXPECT_EQ(SubelementoTCE(u(c.codigo)), u(c.subelemento)) << c.codigo;
  EXPECT_EQ(ElementoDespesa(u("9")), u("09"));
  EXPECT_EQ(ElementoDespesa(u("39")), u("39"));
}

TEST(DerivacoesEmpenho, ConfereSubelementoNaTabelaDoTribunal) {
  // The court's table with three-digit SUB codes; element 39 has the fallback "099".
  const TabelasDespesaTCE tabelas(QStringList{u("30"), u("39")},
                                  QVector<QPair<QString, QString>>{{u("30"), u("001")},
                                                                   {u("39"), u("044")},
                                                                   {u("39"), u("099")}});
  const struct {
    const char* elemento;
    const char* sub;
    const char* escrito;
    bool invalido;
  } casos[] = {
      {"30", "01", "01", false},  // "001" in the table matches "01"
      {"39", "44", "44", false},
      {"39", "05", "99", false},  // absent, "099" present: "99" silently
      {"30", "07", "99", true},   // absent, no fallback: "99" and an error
      {"52", "01", "99", true},   // element not in the table at all
  };
  for (const auto& c : casos) {
    const SubelementoConferido r = ConfereSubelemento(u(c.elemento), u(c.sub), tabelas);
    EXPECT_EQ(r.subelemento, u(c.escrito)) << c.elemento << "/" << c.sub;
    EXPECT_EQ(r.invalido, c.invalido) << c.elemento << "/" << c.sub;
  }

  // A two-digit table reads the same.
  const TabelasDespesaTCE doisDigitos(std::nullopt, QVector<QPair<QString, QString>>{
                                                        {u("30"), u("01")}, {u("39"), u("99")}});
  EXPECT_FALSE(ConfereSubelemento(u("30"), u("01"), doisDigitos).invalido);
  EXPECT_EQ(ConfereSubelemento(u("39"), u("47"), doisDigitos).subelemento, u("99"));
  EXPECT_FALSE(ConfereSubelemento(u("39"), u("47"), doisDigitos).invalido);

  // Without the table the sub-element stays as derived and is never invalid.
  const TabelasDespesaTCE semTabela;
  EXPECT_FALSE(semTabela.temSubelementos());
  EXPECT_EQ(ConfereSubelemento(u("30"), u("07"), semTabela).subelemento, u("07"));
  EXPECT_FALSE(ConfereSubelemento(u("30"), u("07"), semTabela).invalido);
}

TEST(DerivacoesEmpenho, TipoDoObjeto) {
  const struct {
    const char* elemento;
    const char* sub;
    const char* tipo;
  } casos[] = {
      {"01", "01", "6"}, {"03", "01", "6"}, {"04", "01", "6"}, {"05", "01", "6"},
      {"11", "01", "6"}, {"16", "01", "6"}, {"34", "01", "6"}, {"35", "01", "1"},
      {"36", "01", "1"}, {"39", "44", "1"}, {"30", "01", "5"}, {"30", "16", "7"},
      {"30", "99", "7"}, {"52", "01", "3"}, {"51", "91", "4"}, {"90", "01", "7"},
      {"14", "01", "7"}, {"", "", "7"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TipoObjeto(u(c.elemento), u(c.sub)), u(c.tipo)) << c.elemento << "/" << c.sub;
}

TEST(DerivacoesEmpenho, DescricaoEmDuasPartes) {
  const QString a(255, u'A'), b(45, u'B');
  DescricaoEmpenho d = DescricaoDoEmpenho(a + b);
  EXPECT_EQ(d.parte1, a);
  EXPECT_EQ(d.parte2, b);

  d = DescricaoDoEmpenho(QString());
  EXPECT_EQ(d.parte1, u("NADA INFORMADO"));
  EXPECT_EQ(d.parte2, u("."));

  // Line breaks are dropped before the text is cleaned; the rest of a long text is cut at 510.
  d = DescricaoDoEmpenho(u("Aquisição de\r\nmaterial - 1ª parte"));
  EXPECT_EQ(d.parte1, u("AQUISICAO DEMATERIAL  1  PARTE"));
  EXPECT_EQ(d.parte2, u("."));
  d = DescricaoDoEmpenho(QString(600, u'x'));
  EXPECT_EQ(d.parte2, QString(255, u'X'));
}

TEST(DerivacoesEmpenho, ModalidadeDaLicitacao) {
  const struct {
    const char* carona;
    const char* modlic;
    const char* modalidade;
  } casos[] = {
      {"N", "CON4", "01"}, {"N", "CON7", "01"}, {"N", "TOM3", "02"}, {"N", "TOM6", "02"},
      {"N", "CCO2", "03"}, {"N", "CCO5", "03"}, {"N", "CS01", "04"}, {"N", "LEIL", "05"},
      {"N", "DI01", "07"}, {"N", "DI02", "07"}, {"N", "IN01", "08"}, {"N", "PE01", "10"},
      {"N", "PP01", "11"}, {"S", "PE01", "12"}, {"S", "", "12"},     {"", "", "09"},
      {"N", "XXXX", "09"}, {"", "con4", "09"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ModalidadeLicitacao(u(c.carona), u(c.modlic)), u(c.modalidade))
        << c.carona << " " << c.modlic;
}

TEST(DerivacoesEmpenho, NumeroDaLicitacao) {
  const struct {
    const char* modalidade;
    const char* proclic;
    const char* licitacao;
    const char* ano;
    const char* numero;
  } casos[] = {
      {"09", "15", "15", "2017", "000000000"},         // no bidding, even with PROCLIC filled
      {"10", "", "15", "2017", "000000000"},           // no process number on the commitment
      {"10", "15", "15", "2017", "000152017"},         // short: the insertion year follows
      {"12", "7", "7", "2016", "000072016"},           // a "carona" like any other modality
      {"01", "1", "123452016", "2017", "123452016"},   // nine characters kept as they are
      {"01", "1", "000001234", "2017", "0000012342017"},  // five leading zeros: short
      {"01", "1", "12345", "2017", "000012345"},       // four zeros only: not short
      {"01", "1", "", "2017", "000000000"},            // no process number on the bidding
  };
  for (const auto& c : casos)
    EXPECT_EQ(NumeroLicitacao(u(c.modalidade), u(c.proclic), u(c.licitacao), u(c.ano)),
              u(c.numero))
        << c.modalidade << " " << c.proclic << " " << c.licitacao;
}

TEST(DerivacoesEmpenho, NumeroDaObra) {
  const struct {
    const char* elemento;
    const char* sub;
    bool obrigatoria;
  } casos[] = {{"39", "44", true},  {"39", "47", true},  {"51", "01", true}, {"51", "91", true},
               {"39", "05", false}, {"52", "44", false}, {"30", "47", false}};
  for (const auto& c : casos)
    EXPECT_EQ(ObraObrigatoria(u(c.elemento), u(c.sub)), c.obrigatoria) << c.elemento << c.sub;
  EXPECT_EQ(NumeroObra(true, u("345")), u("00000345"));
  EXPECT_EQ(NumeroObra(true, u("  ")), u("00000000"));
  EXPECT_EQ(NumeroObra(false, u("345")), u("00000000"));
}

// The court's tables read from the reference-table folder, as the court distributes them.
TEST(TabelasDespesaTCE, CarregaDaPastaDeTabelas) {
  QTemporaryDir dir;
  const QString pasta = dir.path() + u'/';

  TabelasDespesaTCE t = TabelasDespesaTCE::Carrega(pasta);
  EXPECT_FALSE(t.temElementos());
  EXPECT_FALSE(t.temSubelementos());

  DataPacket sub;
  sub.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("SUB"), 3),
                FieldDef::text(u("DESCRICAO"), 256)};
  sub.rows = {{u("30"), u("001"), u("COMBUSTIVEIS")}, {u("39"), u("099"), u("OUTROS")}};
  sub.save(pasta + u("ZARID_SUBELEMDESP_2013.XML"));
  t = TabelasDespesaTCE::Carrega(pasta);
  EXPECT_FALSE(t.temElementos());
  ASSERT_TRUE(t.temSubelementos());
  EXPECT_TRUE(t.subelementoExiste(u("30"), u("01")));
  EXPECT_TRUE(t.subelementoExiste(u("39"), u("99")));
  EXPECT_FALSE(t.subelementoExiste(u("39"), u("01")));

  // The element code may be stored as a number.
  DataPacket ele;
  ele.fields = {FieldDef::of(u("ELEMENTO"), FieldType::Integer), FieldDef::text(u("DESCRICAO"), 256)};
  ele.rows = {{9, u("SALARIO FAMILIA")}, {30, u("MATERIAL DE CONSUMO")}};
  ele.save(pasta + u("ZARID_ELEMDESP_2013.XML"));
  t = TabelasDespesaTCE::Carrega(pasta);
  ASSERT_TRUE(t.temElementos());
  EXPECT_TRUE(t.elementoExiste(u("09")));
  EXPECT_TRUE(t.elementoExiste(u("30")));
  EXPECT_FALSE(t.elementoExiste(u("39")));
}

}  // namespace
