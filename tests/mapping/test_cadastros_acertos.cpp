// Expense officers, payroll groupings and the export adjustments, on throw-away databases.
#include <gtest/gtest.h>

#include "mapping/AcertoExportacao.h"
#include "layouts/DespesaDeTeste.h"
#include "mapping/CadastroOrdenadores.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "support/AmbienteExportacao.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

QString fixture() {
  return readFixture(QStringLiteral("municipio_minimo.sql")) + u'\n' +
         readFixture(QStringLiteral("cadastros_acertos.sql"));
}

// An installation with the data module open, messages recorded.
struct ComDados {
  // The options are built by a lambda invoked on the spot, because a default member initializer
  // takes a single expression. kepo.sql is the script, fixture() supplies the data, and comPcasp
  // is off, the same setup the Cadastros fixture below uses through TestDatabase.
  Instalacao inst{[] {
    Instalacao::Opcoes o;
    o.scripts = {QStringLiteral("kepo.sql")};
    o.fixture = fixture();
    o.comPcasp = false;
    return o;
  }()};
  MensagensGravadas msg;
  // Members are initialised in declaration order, so msg is already constructed when dm receives
  // it. Moving dm above msg would hand the data module a recorder that does not yet exist.
  Tdm dm{msg};
  // Each call opens its own connection and closes it on return. It therefore sees only what dm's
  // connection has committed, not work left open in a transaction.
  QVariant valor(const QString& sql) const {
    fb::Connection c(ParametrosConexao());
    c.open();
    return c.scalar(sql);
  }
};

class Cadastros : public ::testing::Test {
 protected:
  // Each test gets its own database built from the same schema and data. c is opened after db
  // because of member order, and it is the connection every function under test receives.
  TestDatabase db{{QStringLiteral("kepo.sql")}, fixture()};
  std::unique_ptr<fb::Connection> c = db.connect();

  // Like ComDados::valor, this reads through a new connection. Assertions therefore check
  // committed rows, independent of any transaction c still holds.
  QVariant valor(const QString& sql, const QVariantList& p = {}) { return db.connect()->scalar(sql, p); }
};

TEST_F(Cadastros, EntidadeDoCampoEPeloNumeroLigado) {
  // The number is passed with spaces around it, so the lookup must trim before matching. Entity 1
  // resolves to CODLO "1" and its name.
  const auto prefeitura = EntidadePorNumero(*c, QStringLiteral(" 1 "));
  ASSERT_TRUE(prefeitura);
  EXPECT_EQ(prefeitura->CODLO, QStringLiteral("1"));
  EXPECT_EQ(prefeitura->NOME, QStringLiteral("PREFEITURA MUNICIPAL"));
  // Not found, and texts that would change a statement name no entity and reach no SQL.
  for (const char* texto : {"9", "1 OR 1=1", "1' OR '1'='1", "abc", ""})
    EXPECT_FALSE(EntidadePorNumero(*c, QString::fromUtf8(texto))) << texto;
}

TEST_F(Cadastros, CopiaParaTodasAsEntidadesSemDataDeFim) {
  // One call copies the officer into every entity. The date becomes DTPRESTACAO on each row, and
  // DTPRESTACAO_FIM is left NULL, as the two queries below check.
  const ApplyResult r = CopiaOrdenadorParaEntidades(*c, QStringLiteral("99988877766"),
                                                    QStringLiteral("ANA GESTORA"), QDate(2017, 2, 1));
  EXPECT_EQ(r.errorCount(), 0);
  // No transaction is left open on c: the copy finished its own work instead of leaving it to the
  // caller.
  EXPECT_FALSE(c->inTransaction());
  // LIST over an ordered subquery yields "1,2,3" only if entities 1, 2 and 3 each received exactly
  // one row.
  EXPECT_EQ(valor(QStringLiteral("SELECT LIST(UNIDADE, ',') FROM (SELECT UNIDADE FROM ZARID_ORDENADOR "
                                 "WHERE CODIGO = '99988877766' ORDER BY UNIDADE)")).toString(),
            QStringLiteral("1,2,3"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZARID_ORDENADOR WHERE CODIGO = '99988877766' "
                                 "AND NOME = 'ANA GESTORA' AND DTPRESTACAO = '2017-02-01' "
                                 "AND DTPRESTACAO_FIM IS NULL")).toInt(),
            3);
}

TEST_F(Cadastros, CopiaRecusadaNumaEntidadeNaoGravaNenhuma) {
  // The prefeitura already has this officer: the copy is all entities or none.
  const ApplyResult r = CopiaOrdenadorParaEntidades(*c, QStringLiteral("11122233344"),
                                                    QStringLiteral("MARIA DA PREFEITURA"), QDate());
  // Exactly one failure is reported, the unique-key violation at the prefeitura, which already has
  // this code.
  ASSERT_EQ(r.errorCount(), 1);
  EXPECT_EQ(r.failures.first().error.code(), fb::codes::kUniqueKeyViolation);
  EXPECT_FALSE(c->inTransaction());
  // Only the pre-existing row remains. The copies made for the other entities were rolled back
  // together with the refused one.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZARID_ORDENADOR WHERE CODIGO = '11122233344'")).toInt(), 1);
}

TEST_F(Cadastros, ExcluirTodosApagaNumaTransacao) {
  // Nothing is returned to check. The result is read from an empty table and from no transaction
  // left open on c.
  ExcluiTodosOrdenadores(*c);
  EXPECT_FALSE(c->inTransaction());
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZARID_ORDENADOR")).toInt(), 0);
}

TEST_F(Cadastros, ListasDosCadastros) {
  ClientDataSet lista;
  // The same dataset is reopened by the two list functions, so the second open replaces the first
  // one's fields and rows. locate moves the current record, which text() then reads.
  AbreListaOrdenadores(*c, lista);
  ASSERT_EQ(lista.recordCount(), 2);
  ASSERT_TRUE(lista.locate({QStringLiteral("CODIGO")}, {QStringLiteral("55566677788")}));
  EXPECT_EQ(lista.text(QStringLiteral("DESCRICAO")), QStringLiteral("CÂMARA MUNICIPAL"));
  AbreListaTiposFolha(*c, lista);
  EXPECT_EQ(lista.recordCount(), 2);
  // DATACAD at index 2 fixes the column order of the payroll-type list.
  EXPECT_EQ(lista.fieldIndex(QStringLiteral("DATACAD")), 2);
}

// The data module's save of a record: a refused one is explained, rolled back and kept.
TEST(GravacaoDoRegistro, ChaveDuplicadaExplicaDesfazEMantem) {
  // ComDados is used instead of the Cadastros fixture because this save goes through the Tdm data
  // module and its recorded messages.
  ComDados amb;
  // The fixture already holds payroll type "01", so the appended row collides with the primary key
  // PK_ZARID_TIPOFOLHA.
  amb.dm.AbreTipo(QString());
  amb.dm.cdsTipo.append();
  amb.dm.cdsTipo.setValue(QStringLiteral("CODIGO"), QStringLiteral("01"));
  amb.dm.cdsTipo.setValue(QStringLiteral("DESCRICAO"), QStringLiteral("OUTRA FOLHA"));
  // The save returns false and leaves the module's connection outside a transaction, so the insert
  // was rolled back.
  EXPECT_FALSE(amb.dm.GravaTipo());
  EXPECT_FALSE(amb.dm.Conexao.inTransaction());
  // One refusal records two messages. The first explains the database error, names the constraint
  // and has the title "Erro". The second is a shorter notice about the duplicated key.
  ASSERT_EQ(amb.msg.mensagens.size(), 2);
  EXPECT_TRUE(amb.msg.mensagens[0].texto.startsWith(
      QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...")));
  EXPECT_TRUE(amb.msg.mensagens[0].texto.contains(QStringLiteral("PK_ZARID_TIPOFOLHA")));
  EXPECT_EQ(amb.msg.mensagens[0].titulo, QStringLiteral("Erro"));
  EXPECT_EQ(amb.msg.mensagens[1].texto, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
  // Nothing written, nothing lost: the new row waits to be corrected.
  EXPECT_EQ(amb.valor(QStringLiteral("SELECT DESCRICAO FROM ZARID_TIPOFOLHA WHERE CODIGO = '01'")).toString(),
            QStringLiteral("FOLHA NORMAL"));
  // changeCount 1 shows the refused insert stays pending in cdsTipo instead of being discarded.
  EXPECT_EQ(amb.dm.cdsTipo.changeCount(), 1);
  EXPECT_EQ(amb.dm.cdsTipo.text(QStringLiteral("DESCRICAO")), QStringLiteral("OUTRA FOLHA"));

  // The recorder is cleared so that the isEmpty check after the second save covers only that save.
  amb.msg.mensagens.clear();
  // edit reopens the same pending row. Changing CODIGO to "03" is enough for it to be written,
  // with its description unchanged.
  amb.dm.cdsTipo.edit();
  amb.dm.cdsTipo.setValue(QStringLiteral("CODIGO"), QStringLiteral("03"));
  EXPECT_TRUE(amb.dm.GravaTipo());
  EXPECT_TRUE(amb.msg.mensagens.isEmpty());
  EXPECT_EQ(amb.valor(QStringLiteral("SELECT DESCRICAO FROM ZARID_TIPOFOLHA WHERE CODIGO = '03'")).toString(),
            QStringLiteral("OUTRA FOLHA"));
}

TEST(GravacaoDoRegistro, PostagemRecusadaExplicadaPelaGravacao) {
  ComDados amb;
  // The officer dataset is opened with two empty arguments. The appended row gets only NOME.
  amb.dm.AbreOrdenador(QString(), QString());
  amb.dm.cdsORDENADOR.append();
  amb.dm.cdsORDENADOR.setValue(QStringLiteral("NOME"), QStringLiteral("SEM CPF"));
  // The required-field refusal comes from inside GravaOrdenador, and the first recorded message
  // explains it. ASSERT_GE allows more messages after that one.
  EXPECT_FALSE(amb.dm.GravaOrdenador());
  ASSERT_GE(amb.msg.mensagens.size(), 1);
  EXPECT_EQ(amb.msg.mensagens[0].texto,
            QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
  // The dataset stays in Insert, so the missing field can still be filled in and saved. The table
  // keeps just the fixture's two officers.
  EXPECT_EQ(amb.dm.cdsORDENADOR.state(), ClientDataSet::State::Insert);
  EXPECT_EQ(amb.valor(QStringLiteral("SELECT COUNT(*) FROM ZARID_ORDENADOR")).toInt(), 2);
}

// Acertos has the same database and connection as Cadastros, under a separate name for the
// adjustment tests.
class Acertos : public Cadastros {};

TEST_F(Acertos, ReferenciasSaoOsDozeMesesDoAno) {
  // Each reference is "MM.YYYY", January first. InicioDaReferencia turns the third one, "03.2017",
  // into 1 March 2017.
  const QStringList r = ReferenciasDoAno(QStringLiteral("2017"));
  ASSERT_EQ(r.size(), 12);
  EXPECT_EQ(r.first(), QStringLiteral("01.2017"));
  EXPECT_EQ(r[2], QStringLiteral("03.2017"));
  EXPECT_EQ(r.last(), QStringLiteral("12.2017"));
  EXPECT_EQ(InicioDaReferencia(r[2]), QDate(2017, 3, 1));
}

// The code contains an apostrophe. The existence check still finds it, while the text shaped to
// close a quoted literal matches nothing, so codes reach the query as values.
TEST_F(Acertos, CodigoComApostrofoEncontradoEAcertado) {
  const QString codigo = QStringLiteral("D'01");
  ASSERT_TRUE(RegistroExiste(*c, GrupoAcerto::Programa, codigo));
  EXPECT_FALSE(RegistroExiste(*c, GrupoAcerto::Programa, QStringLiteral("' OR ''='")));
  EXPECT_FALSE(RegistroExiste(*c, GrupoAcerto::Programa, QStringLiteral("00011")));  // longer than a code
  // Sets DT_INSERIR for this one programme and commits, leaving c outside a transaction.
  AcertaDataInsercao(*c, GrupoAcerto::Programa, codigo, QDate(2017, 5, 1));
  EXPECT_FALSE(c->inTransaction());
  // The check binds the code as a parameter, so the apostrophe needs no quoting.
  EXPECT_EQ(valor(QStringLiteral("SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = ?"), {codigo}).toDate(),
            QDate(2017, 5, 1));
  // Only that programme moved.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE DT_INSERIR = '2017-05-01'")).toInt(), 1);

  // The other groups are covered too: a lower-case action code and a unit code with a dot, each
  // read back from its own table and key column.
  struct Caso {
    GrupoAcerto grupo;
    const char* codigo;
    const char* tabela;
    const char* chave;
  } casos[] = {{GrupoAcerto::Acao, "ab12", "TABPROJATIV", "PROJATIV"},
               {GrupoAcerto::Unidade, "01.02", "TABUNIDADE", "CODLO"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tabela);
    const QString cod = QString::fromUtf8(caso.codigo);
    ASSERT_TRUE(RegistroExiste(*c, caso.grupo, cod));
    AcertaDataInsercao(*c, caso.grupo, cod, QDate(2017, 7, 1));
    // The table and key names are concatenated from the case. Only the code is bound.
    EXPECT_EQ(valor(QStringLiteral("SELECT DT_INSERIR FROM ") + QLatin1String(caso.tabela) +
                        QStringLiteral(" WHERE ") + QLatin1String(caso.chave) + QStringLiteral(" = ?"),
                    {cod})
                  .toDate(),
              QDate(2017, 7, 1));
  }
}

TEST_F(Acertos, PesquisaAchaEmQualquerPosicaoELetraLiteralmente) {
  // For each group, DefinicaoGrupo supplies the filter, the searched field, the key column and the
  // initial query. The cases below feed them to ConsultaPesquisaAcerto.
  const auto& programa = DefinicaoGrupo(GrupoAcerto::Programa);
  const auto& acao = DefinicaoGrupo(GrupoAcerto::Acao);
  const auto& unidade = DefinicaoGrupo(GrupoAcerto::Unidade);
  struct Caso {
    const DefinicaoGrupoAcerto* grupo;
    const char* texto;
    QStringList esperados;
  } casos[] = {
      {&programa, "", {"0001", "0002", "9%01", "D'01"}},
      {&programa, "02", {"0002"}},          // at the end
      {&programa, "0001", {"0001"}},        // the whole code
      {&programa, "000100", {}},            // longer than any code
      {&programa, "00", {"0001", "0002"}},  // at the start
      {&programa, "%", {"9%01"}},           // a percent sign is a percent sign
      {&programa, "'", {"D'01"}},           // an apostrophe is an apostrophe
      {&programa, "d'", {"D'01"}},          // any letter case
      {&acao, "B1", {"ab12"}},              // in the middle, stored in lower case
      {&acao, "_", {}},                     // an underscore is no wildcard
      {&unidade, ".0", {"01.02"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    ClientDataSet cds;
    // The typed text must match as a literal substring in any letter case. '%' and '_' match only
    // themselves, so "_" finds nothing and "%" finds only "9%01".
    AbreConsultaAcerto(*c, cds, ConsultaPesquisaAcerto(caso.grupo->filtro, caso.grupo->campo,
                                                       QString::fromUtf8(caso.texto)));
    QStringList achados;
    for (int i = 0; i < cds.recordCount(); ++i) achados << cds.record(i).text(caso.grupo->campoChave);
    // Sorted because the query's row order is not asserted; each expected list is written in
    // sorted order.
    achados.sort();
    EXPECT_EQ(achados, caso.esperados);
  }
  // The first lists of the search window open as they are.
  for (const auto* g : {&programa, &acao, &unidade}) {
    ClientDataSet cds;
    // Each initial query runs with no parameters, must return rows, and must carry its group's key
    // column.
    AbreConsultaAcerto(*c, cds, {g->consultaInicial, {}});
    EXPECT_GT(cds.recordCount(), 0);
    EXPECT_GE(cds.fieldIndex(g->campoChave), 0);
  }
}

TEST_F(Acertos, AlterarTodasDeUmaEntidadeSoMudaAsContasDela) {
  // The lines read "NN - NAME", with 00 CONSOLIDADO first. EntidadeDaLinha reads the number back:
  // "02 - …" gives 2, "00 - …" gives 0, and an empty text gives none.
  EXPECT_EQ(LinhasEntidadesContas(*c),
            (QStringList{QStringLiteral("00 - CONSOLIDADO"), QStringLiteral("01 - PREFEITURA MUNICIPAL"),
                         QStringLiteral("02 - CÂMARA MUNICIPAL"), QStringLiteral("03 - FUNDO MUNICIPAL DE SAÚDE")}));
  EXPECT_EQ(EntidadeDaLinha(QStringLiteral("02 - CÂMARA MUNICIPAL")), 2);
  EXPECT_EQ(EntidadeDaLinha(QStringLiteral("00 - CONSOLIDADO")), 0);
  EXPECT_FALSE(EntidadeDaLinha(QString()));

  ClientDataSet contas(QStringLiteral("cdsConta"));
  // Entity 0 opens all three accounts, and entity 1 only its two. AlteraDataDasContas edits every
  // row that is open, so account 2001, which entity 1 does not open, cannot be changed.
  AbreContas(*c, contas, 0);
  EXPECT_EQ(contas.recordCount(), 3);
  AbreContas(*c, contas, 1);
  ASSERT_EQ(contas.recordCount(), 2);
  AlteraDataDasContas(contas, QDate(2017, 4, 1));
  EXPECT_EQ(contas.changeCount(), 2);
  // The two pending edits go to DESCON through DestinoContas and are committed. Account 2001 keeps
  // the fixture's 1 January date.
  const ApplyResult r = contas.applyAndCommit(*c, DestinoContas());
  EXPECT_EQ(r.errorCount(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT LIST(CONTA, ',') FROM (SELECT CONTA FROM DESCON WHERE DT_INSERIR = "
                                 "'2017-04-01' ORDER BY CONTA)")).toString(),
            QStringLiteral("1001,1002"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DT_INSERIR FROM DESCON WHERE CONTA = '2001'")).toDate(), QDate(2017, 1, 1));
}

// A programme moved to March goes in March's programmes file, and only there.
TEST(AcertoNaExportacao, ProgramaAcertadoParaMarcoVaiNoArquivoDeMarco) {
  // The extra SQL adds programme 0002 dated January, so it is absent from the file of month 3 on
  // the first export.
  AmbienteExportacao amb(QStringLiteral(
      "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0002', "
      "'Saúde em Casa', 4, '2017-01-01');"));
  amb.gera(3);
  EXPECT_TRUE(amb.linhas(QStringLiteral("201001032017Programas.txt")).isEmpty());

  const QDate marco = InicioDaReferencia(ReferenciasDoAno(QStringLiteral("2017"))[2]);
  // The adjustment runs on the export environment's own connection and commits, so the next gera
  // sees it.
  AcertaDataInsercao(amb.dm->Conexao, GrupoAcerto::Programa, QStringLiteral("0002"), marco);
  amb.gera(3);
  const QStringList linhas = amb.linhas(QStringLiteral("201001032017Programas.txt"));
  ASSERT_EQ(linhas.size(), 1);
  // The line begins with the same six characters that lead the file name, then the four-character
  // programme code.
  EXPECT_EQ(linhas[0].mid(0, 6), QStringLiteral("201001"));
  EXPECT_EQ(linhas[0].mid(6, 4), QStringLiteral("0002"));
  // April's file stays empty: the programme appears only in the month its insertion date falls in.
  amb.gera(4);
  EXPECT_TRUE(amb.linhas(QStringLiteral("201001042017Programas.txt")).isEmpty());
}

// An officer whose period the officer screen ends on 20 March signs nothing after it: the
// commitment file reports the commitment of the 25th.
TEST(OrdenadorNaExportacao, EmpenhoForaDoPeriodoDoOrdenadorEAvisado) {
  using namespace despesa;
  // Two March commitments, built with 701 and 702; 702 is the value the expected error line
  // reports. The 10th falls inside the officer's period and the 25th after its end.
  Empenho dentro(1, 701);
  dentro.datae = u("2017-03-10");
  Empenho fora(2, 702);
  fora.datae = u("2017-03-25");
  auto amb = Ambiente(insere(dentro) + insere(fora));
  // Opens officer "11122233344" for entity "1". Exactly one record must match before it is edited.
  amb->dm->AbreOrdenador(u("11122233344"), u("1"));
  ASSERT_EQ(amb->dm->cdsORDENADOR.recordCount(), 1);
  amb->dm->cdsORDENADOR.edit();
  amb->dm->cdsORDENADOR.setValue(u("DTPRESTACAO_FIM"), QDate(2017, 3, 20));
  // The end date must be committed before exporting, because the export reads it from the
  // database.
  ASSERT_TRUE(amb->dm->GravaOrdenador());

  // Exporting only the commitments layout for March ends with errors. The single error line names
  // 702 and entity 1, and 701 produces none.
  EXPECT_EQ(amb->gera(3, {kEmpenhos}), ResultadoExportacao::ComErros);
  EXPECT_EQ(Erros(*amb->run),
            QStringList{u("15|EMPENHOS|702|CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 1|INFORME NESSE "
                          "MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE "
                          "ORÇAMENTÁRIA)")});
}

}  // namespace
