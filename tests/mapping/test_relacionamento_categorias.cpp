// The economic-category mapping without windows: the list of categories in use, the court table's
// look-ups, automatic classification, the pick list's search and the save, on throw-away databases.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "mapping/RelacionamentoCategorias.h"
#include "platform/DataPacket.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The court's sub-element table of these tests: SUB in three digits, as the court writes it.
QVector<SubelementoTce> linhasTribunal() {
  return {
      {u("30"), u("001"), u("COMBUSTÍVEIS E LUBRIFICANTES")},
      {u("30"), u("002"), u("GÊNEROS DE ALIMENTAÇÃO")},
      {u("30"), u("016"), u("MATERIAL DE EXPEDIENTE D'ARCO")},
      {u("30"), u("017"), u("MATERIAL 50% RECICLADO")},
      {u("30"), u("018"), u("MATERIAL 500 RECICLADO")},
      {u("36"), u("006"), u("SERVIÇOS TÉCNICOS PROFISSIONAIS")},
      {u("36"), u("035"), u("MULTAS INDEDUTÍVEIS")},
      {u("39"), u("001"), u("ASSINATURA DE PERIÓDICOS")},
      {u("39"), u("002"), u("CONDOMÍNIOS")},
      {u("14"), u("001"), u("DIÁRIAS NO PAÍS")},
  };
}

QString codigoNoBanco(fb::Connection& c, const QString& CATEC) {
  return c.scalar(u("SELECT COD_TCE FROM TABCATEC WHERE CATEC = ?"), {CATEC}).toString();
}

class RelacionamentoCategorias : public ::testing::Test {
 protected:
  TestDatabase db{{u("kepo.sql")}, readFixture(u("relacionamento_categorias.sql"))};
  std::unique_ptr<fb::Connection> c = db.connect();
  TabelaSubelementosTce tabela{linhasTribunal()};
  ClientDataSet cds{u("cdsCATEC")};
  void SetUp() override { AbreCategorias(*c, cds, tabela); }

  void vaiPara(const char* catec) { ASSERT_TRUE(cds.locate({u("CATEC")}, {u(catec)})); }
  QString codigo(const char* catec) {
    const int linha = cds.find({u("CATEC")}, {u(catec)});
    EXPECT_GE(linha, 0) << catec;
    return cds.value(linha, cds.fieldIndex(u("COD_TCE"))).toString();
  }
};

TEST_F(RelacionamentoCategorias, ListaAsCategoriasDosEmpenhosTambemAAnterior) {
  QStringList catecs;
  for (int i = 0; i < cds.recordCount(); ++i) catecs << cds.value(i, 0).toString();
  // Ordered by CATEC; the previous category of a commitment is listed, an unused one is not.
  EXPECT_EQ(catecs, (QStringList{u("3.3.90.14.14"), u("3.3.90.30.01"), u("3.3.90.30.02"),
                                 u("3.3.90.36.06"), u("3.3.90.39.05")}));
  EXPECT_EQ(cds.currentRow(), 0);
  EXPECT_FALSE(cds.append());  // rows are only edited
  EXPECT_EQ(cds.recordCount(), 5);
  // The court description follows the code.
  vaiPara("3.3.90.30.01");
  EXPECT_EQ(cds.text(u("NDESDO_TCE")), u("COMBUSTÍVEIS E LUBRIFICANTES"));
  vaiPara("3.3.90.39.05");
  EXPECT_EQ(cds.text(u("NDESDO_TCE")), QString());  // "77" is not a court sub-element of 39
}

TEST_F(RelacionamentoCategorias, CodigoComSubelementoEmDoisDigitos) {
  EXPECT_EQ(CodigoTce(u("3.3.90.30.02"), u("002")), u("3.3.90.30.02"));
  EXPECT_EQ(CodigoTce(u("3.3.90.14.14"), u("001")), u("3.3.90.14.01"));
  EXPECT_EQ(CodigoTce(u("3.3.90.39.05"), u("99")), u("3.3.90.39.99"));
  EXPECT_EQ(SubDoCodigoTce(u("3.3.90.30.17")), u("17"));

  struct Caso {
    const char* elemento;
    const char* codigo;
    bool vazio;
    bool invalido;
    const char* descricao;  // nullptr: none
  } casos[] = {
      {"30", "3.3.90.30.02", false, false, "GÊNEROS DE ALIMENTAÇÃO"},
      {"30", "3.3.90.30.17", false, false, "MATERIAL 50% RECICLADO"},
      {"30", "3.3.90.30.03", false, true, nullptr},  // no court sub-element 03 in element 30
      {"39", "3.3.90.39.16", false, true, nullptr},  // looked up in the row's element
      {"30", "3.3.90.30.0 ", false, true, nullptr},  // a half-typed mask
      {"30", " . .  .  .", true, true, nullptr},     // the mask's empty value
      {"30", "", true, true, nullptr},
      {"30", " ._.__.__.__", true, true, nullptr},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.codigo);
    EXPECT_EQ(CodigoTceVazio(u(k.codigo)), k.vazio);
    EXPECT_EQ(tabela.Invalido(u(k.elemento), u(k.codigo)), k.invalido);
    const auto d = tabela.Descricao(u(k.elemento), u(k.codigo));
    EXPECT_EQ(d.has_value(), k.descricao != nullptr);
    if (d && k.descricao) {
      EXPECT_EQ(*d, u(k.descricao));
    }
  }
  // Without the court file only empty codes are marked; nothing is looked up.
  const TabelaSubelementosTce semArquivo;
  EXPECT_FALSE(semArquivo.Invalido(u("30"), u("3.3.90.30.03")));
  EXPECT_TRUE(semArquivo.Invalido(u("30"), kCodigoTceVazio));
  EXPECT_EQ(VerificaCodigoTce(semArquivo, u("30"), u("3.3.90.30.03")), ResultadoCodigoTce::SemTabela);
  EXPECT_EQ(VerificaCodigoTce(tabela, u("30"), u("3.3.90.30.03")), ResultadoCodigoTce::NaoEncontrado);
  EXPECT_EQ(VerificaCodigoTce(tabela, u("30"), u("3.3.90.30.01")), ResultadoCodigoTce::Encontrado);
  EXPECT_EQ(VerificaCodigoTce(tabela, u("30"), kCodigoTceVazio), ResultadoCodigoTce::Vazio);
}

TEST_F(RelacionamentoCategorias, ClassificacaoAutomatica) {
  const int classificadas = ClassificaCategorias(cds, tabela);
  EXPECT_EQ(cds.currentRow(), 0);
  // One court sub-element in the element: taken even though the local sub-element differs.
  EXPECT_EQ(codigo("3.3.90.14.14"), u("3.3.90.14.01"));
  // Several, exactly one beginning with the local sub-element.
  EXPECT_EQ(codigo("3.3.90.30.02"), u("3.3.90.30.02"));
  EXPECT_EQ(codigo("3.3.90.36.06"), u("3.3.90.36.06"));
  EXPECT_EQ(codigo("3.3.90.30.01"), u("3.3.90.30.01"));
  // Several and none beginning with "05": the old code stays.
  EXPECT_EQ(codigo("3.3.90.39.05"), u("3.3.90.39.77"));
  EXPECT_EQ(classificadas, 4);
  vaiPara("3.3.90.14.14");
  EXPECT_EQ(cds.text(u("NDESDO_TCE")), u("DIÁRIAS NO PAÍS"));
  // Only the dataset changed.
  EXPECT_EQ(codigoNoBanco(*c, u("3.3.90.14.14")), QString());
  EXPECT_GT(cds.changeCount(), 0);
}

TEST_F(RelacionamentoCategorias, GravaTodasAsLinhasComValoresLigados) {
  vaiPara("3.3.90.30.02");
  AtribuiCodigoTce(cds, u("3.3.90.30.16"));
  vaiPara("3.3.90.30.01");
  AtribuiCodigoTce(cds, kCodigoTceVazio);  // a mask typed and left blank
  vaiPara("3.3.90.39.05");
  LimpaCodigoTce(cds);  // not posted: the save posts it
  EXPECT_EQ(GravaCategorias(*c, cds), 5);
  EXPECT_FALSE(c->inTransaction());
  EXPECT_EQ(cds.changeCount(), 0);
  auto outra = db.connect();
  EXPECT_EQ(codigoNoBanco(*outra, u("3.3.90.30.02")), u("3.3.90.30.16"));
  EXPECT_TRUE(outra->scalar(u("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.30.01'")).isNull());
  EXPECT_TRUE(outra->scalar(u("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.39.05'")).isNull());
  // A category no commitment uses is not touched.
  EXPECT_EQ(outra->scalar(u("SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '3.3.90.47.18' AND COD_TCE IS NULL")),
            QVariant(1LL));
}

TEST_F(RelacionamentoCategorias, GravacaoRecusadaNaoGravaNadaEMantemAsEdicoes) {
  c->execute(u("CREATE EXCEPTION E_CODIGO_RECUSADO 'codigo recusado'"));
  c->execute(u("CREATE TRIGGER TABCATEC_RECUSA FOR TABCATEC BEFORE UPDATE AS BEGIN "
               "IF (NEW.COD_TCE = '3.3.90.39.02') THEN EXCEPTION E_CODIGO_RECUSADO; END"));
  vaiPara("3.3.90.30.02");
  AtribuiCodigoTce(cds, u("3.3.90.30.02"));  // a row before the refused one
  vaiPara("3.3.90.39.05");
  AtribuiCodigoTce(cds, u("3.3.90.39.02"));
  try {
    GravaCategorias(*c, cds);
    ADD_FAILURE() << "the refused row was not reported";
  } catch (const fb::Error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u("codigo recusado"))) << e.what();
  }
  EXPECT_FALSE(c->inTransaction());
  auto outra = db.connect();
  EXPECT_EQ(codigoNoBanco(*outra, u("3.3.90.30.02")), QString());
  EXPECT_EQ(codigoNoBanco(*outra, u("3.3.90.39.05")), u("3.3.90.39.77"));
  EXPECT_EQ(cds.changeCount(), 2);
  EXPECT_EQ(codigo("3.3.90.39.05"), u("3.3.90.39.02"));
  // Corrected, the same edits are saved.
  c->execute(u("DROP TRIGGER TABCATEC_RECUSA"));
  GravaCategorias(*c, cds);
  EXPECT_EQ(codigoNoBanco(*outra, u("3.3.90.39.05")), u("3.3.90.39.02"));
  EXPECT_EQ(codigoNoBanco(*outra, u("3.3.90.30.02")), u("3.3.90.30.02"));
}

TEST_F(RelacionamentoCategorias, PesquisaDaListaCompararLiteralmente) {
  QTemporaryDir pasta;
  DataPacket p;
  p.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("SUB"), 3),
              FieldDef::text(u("DESCRICAO"), 256)};
  for (const SubelementoTce& l : linhasTribunal()) p.rows.append({l.ELEMENTO, l.SUB, l.DESCRICAO});
  p.save(pasta.path() + u("/ZARID_SUBELEMDESP_2013.XML"));
  ClientDataSet lista;
  ASSERT_TRUE(CarregaListaCategorias(pasta.path() + u("/"), lista));
  EXPECT_EQ(TabelaSubelementosTce::Carrega(pasta.path() + u("/")).linhas().size(), 10);

  struct Caso {
    const char* elemento;
    const char* codigo;
    const char* descricao;
    QStringList subs;
  } casos[] = {
      {"30", "", "", {u("001"), u("002"), u("016"), u("017"), u("018")}},
      {"30", "01", "", {u("016"), u("017"), u("018")}},
      {"30", "", "d'arco", {u("016")}},
      {"30", "", "50%", {u("017")}},
      {"30", "", "alimentação", {u("002")}},
      {"30", "00", "RECICLADO", {u("001"), u("002")}},  // the code box decides
      {"39", "", "", {u("001"), u("002")}},
      {"30", "%", "", {}},
      {"30", "'", "", {}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.codigo) + "/" + k.descricao);
    lista.setFilter(FiltroListaCategorias(u(k.elemento), u(k.codigo), u(k.descricao)));
    QStringList subs;
    for (int i = 0; i < lista.recordCount(); ++i) subs << lista.record(i).text(u("SUB"));
    EXPECT_EQ(subs, k.subs);
  }
  EXPECT_FALSE(CarregaListaCategorias(pasta.path() + u("/nada/"), lista));
  EXPECT_FALSE(TabelaSubelementosTce::Carrega(pasta.path() + u("/nada/")).existe());
}

}  // namespace
