// The bank-account register and the relation files, line by line as the court reads them, from
// March 2017 of a small municipality: "CadastroContaBancaria.txt",
// "RelacionamentoCCorrenteFontePagadora.txt", "RelacionamentoReceitaExtra.txt" and
// "RelacionamentoDespesaExtra.txt".
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "export/ExportacaoSagres.h"
#include "layouts/GeracaoLayout.h"
#include "layouts/accounting/ContasBancarias.h"
#include "platform/DataPacket.h"
#include "platform/Firebird.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
// Test-side padding: the expected lines are written out field by field.
QString esq(const QString& t, int n) { return t + QString(n - t.size(), u' '); }
QString literal(const QString& t) {
  return t.isNull() ? u("NULL") : u'\'' + QString(t).replace(u'\'', u("''")) + u'\'';
}

// Items of the file list.
constexpr Arquivo kCadastro = Arquivo::CadastroContas,
    kFontePagadora = Arquivo::RelacionamentoCCorrenteFontePagadora,
    kRelReceita = Arquivo::RelacionamentoReceitaExtra,
    kRelDespesa = Arquivo::RelacionamentoDespesaExtra;

// A bank account with its details (one per source of funds), as the test states it.
struct Detalhe {
  QString vincodigo = u("001");
  QString balcoTce;  // null: the account's own
};
struct Conta {
  QString conta;
  int empresa = 1;
  QString banco = u("001");
  QString agencia = u("1234-5");
  QString recur = u("FPM - Movimento");
  QString balco = u("11112");
  QString balcoTce = u("111111900");
  QString dtInserir = u("2017-03-05");
  QString encerra;  // null: never closed
  QList<Detalhe> detalhes = {Detalhe{}};
};

QString insere(const QList<Conta>& contas) {
  QString sql;
  int contad = 0;
  for (const Conta& c : contas) {
    sql += u("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, "
             "DT_INSERIR, DATA_ENCERRA) VALUES (") +
           QStringList{literal(c.conta), QString::number(c.empresa), literal(c.banco),
                       literal(c.agencia), literal(c.recur), literal(c.balco), literal(c.balcoTce),
                       literal(c.dtInserir), literal(c.encerra)}
               .join(u(", ")) +
           u(");\n");
    for (const Detalhe& d : c.detalhes)
      sql += u("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, VINGRUPO, VINCODIGO, BALCO_TCE) VALUES (") +
             QStringList{QString::number(++contad), literal(c.conta), u("'01'"), literal(d.vincodigo),
                         literal(d.balcoTce.isNull() ? c.balcoTce : d.balcoTce)}
                 .join(u(", ")) +
             u(");\n");
  }
  return sql;
}

// A court table of extra-budgetary codes as the court distributes it.
void GravaTabela(const QString& arquivo, const QStringList& codigos) {
  DataPacket p;
  p.fields = {FieldDef::text(u("CODIGO"), 10), FieldDef::text(u("DESCRICAO"), 256)};
  for (const QString& c : codigos) p.rows.append({c, u("DESCRICAO")});
  p.save(arquivo);
}

const QString kManutencao = u("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
const QString kRelReceitaExtra =
    u("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");
const QString kRelDespesaExtra =
    u("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");

class ContasBancarias : public ::testing::Test {
 protected:
  void monta(const QString& sql) {
    amb.reset();
    amb = std::make_unique<AmbienteExportacao>(readFixture(u("contas_receitas.sql")) + sql);
  }
  ResultadoExportacao gera(const QList<Arquivo>& itens, int mes = 3) { return amb->gera(mes, itens); }
  QString prefixo(int mes = 3) const { return u("201001%1").arg(mes, 2, 10, QLatin1Char('0')) + u("2017"); }
  QStringList linhas(const QString& arquivo, int mes = 3) const {
    return amb->linhas(prefixo(mes) + arquivo);
  }
  QStringList linhasOrdenadas(const QString& arquivo, int mes = 3) const {
    QStringList l = linhas(arquivo, mes);
    l.sort();
    return l;
  }
  std::optional<EstadoArquivo> estado(const QString& arquivo) const { return amb->estado(arquivo); }
  bool existe(const QString& arquivo, int mes = 3) const {
    return QFileInfo::exists(amb->saida + prefixo(mes) + arquivo);
  }
  QStringList erros() const {
    QStringList l;
    for (const EntradaErro& e : amb->run->Erros().entradas())
      l << QString::number(e.SEQ) + u'|' + e.TIPO + u'|' + e.ID + u'|' + e.ERRO + u'|' + e.SOLUCAO;
    l.sort();
    return l;
  }
  QString tabelas() const { return amb->inst->pastaTabelas(); }
  // The lines of a file as it was completed (a rejected file goes right afterwards), sorted.
  QStringList gravadas(const QString& arquivo, int mes = 3) const {
    QStringList l = amb->frente.gravados.value(prefixo(mes) + arquivo);
    l.sort();
    return l;
  }

  std::unique_ptr<AmbienteExportacao> amb;
};

// ---- Rules -------------------------------------------------------------------------------

TEST(RegrasContaBancaria, BancoContaEEstado) {
  const struct {
    const char* banco;
    const char* balco;
    bool invalido;
  } bancos[] = {
      {"000", "11112", true},   {"000", "31110", false},  // cash keeps bank 000
      {"0", "11112", true},     {"", "11112", false},     // no digits: never reported
      {"001", "11112", false},  {"AB", "11112", false},   {"0-0", "11112", true},
  };
  for (const auto& b : bancos)
    EXPECT_EQ(BancoInvalido(u(b.banco), u(b.balco)), b.invalido) << b.banco << " " << b.balco;

  const struct {
    const char* conta;
    bool invalida;
  } contas[] = {{"123456", false}, {"12345-X", false}, {"X12345", false},
                {"12AB45", true},  {"A1234B", true},   {"", false}};
  for (const auto& c : contas) EXPECT_EQ(ContaInvalida(u(c.conta)), c.invalida) << c.conta;

  const QDate marco = DataDaRemessa(u("'01.03.2017'"));
  EXPECT_EQ(marco, QDate(2017, 3, 1));
  EXPECT_EQ(EstadoContaBancaria(QDate(2017, 3, 31), marco), u("0"));  // closes on the last day
  EXPECT_EQ(EstadoContaBancaria(QDate(2017, 3, 2), marco), u("0"));
  EXPECT_EQ(EstadoContaBancaria(QDate(2017, 3, 1), marco), u("1"));   // on the first day
  EXPECT_EQ(EstadoContaBancaria(QDate(2017, 2, 28), marco), u("1"));  // before the period
  EXPECT_EQ(EstadoContaBancaria(QDate(), marco), u("1"));             // never closed
  EXPECT_THROW(DataDaRemessa(u("'31.02.2017'")), std::invalid_argument);

  const QString caixa = LinhaCaixaFontePagadora(u("201001"));
  EXPECT_EQ(caixa, u("201001") + u("0000000000000") + u("000000") + u("000") + u("0000") + u("1") +
                       u("000000"));
  EXPECT_EQ(caixa.size(), 39);
}

// ---- "CadastroContaBancaria.txt" ---------------------------------------------------------------

TEST_F(ContasBancarias, CadastroComCadaTipoDeConta) {
  QList<Conta> contas;
  const char* tipos[][2] = {{"111115000", "2"}, {"111115001", "3"}, {"111115002", "4"},
                            {"111115003", "5"}, {"111115004", "6"}, {"111115099", "7"},
                            {"111111900", "1"}};
  int n = 0;
  for (const auto& t : tipos) {
    Conta c;
    c.conta = u("1000%1-X").arg(++n);
    c.balcoTce = u(t[0]);
    contas << c;
  }
  Conta deFora;  // court account 111110100: not sent
  deFora.conta = u("99999");
  deFora.balcoTce = u("111110100");
  Conta fevereiro;  // inserted before the month
  fevereiro.conta = u("88888");
  fevereiro.dtInserir = u("2017-02-20");
  Conta camara;  // another managing unit
  camara.conta = u("77777");
  camara.empresa = 2;
  monta(insere(contas + QList<Conta>{deFora, fevereiro, camara}));
  EXPECT_EQ(gera({kCadastro}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(erros(), QStringList());

  QStringList esperado;
  n = 0;
  for (const auto& t : tipos) {
    const QString linha = u("201001")                                  // the entity's unit
                          + u("1000%1X").arg(++n).rightJustified(13, u'0')  // account, code 13
                          + u("1")                                     // never closed
                          + u("001")                                   // bank
                          + u("012345")                                // agency
                          + esq(u("FPM  MOVIMENTO"), 60)               // title
                          + u(t[1])                                    // kind
                          + u("000000");
    ASSERT_EQ(linha.size(), 96);
    esperado << linha;
  }
  esperado.sort();
  EXPECT_EQ(linhasOrdenadas(u("CadastroContaBancaria.txt")), esperado);
  EXPECT_EQ(estado(u("CadastroContaBancaria.txt")), EstadoArquivo::Gravado);

  // Consolidated: the other managing unit's account too, under its own unit; in January every
  // account, whatever its insertion date.
  amb->run->selecao.consolidado = true;
  EXPECT_EQ(gera({kCadastro}, 1), ResultadoExportacao::Sucesso);
  const QStringList janeiro = linhas(u("CadastroContaBancaria.txt"), 1);
  EXPECT_EQ(janeiro.size(), 9);
  EXPECT_TRUE(janeiro.contains(u("201002") + u("0000000077777") + u("1") + u("001") + u("012345") +
                               esq(u("FPM  MOVIMENTO"), 60) + u("1") + u("000000")));
  EXPECT_FALSE(janeiro.join(u("|")).contains(u("0000000099999")));
}

TEST_F(ContasBancarias, EstadoDaContaPeloEncerramento) {
  const struct {
    const char* conta;
    const char* encerra;  // nullptr: never closed
    const char* estado;
  } casos[] = {{"1", "2017-03-31", "0"},  // closed on the last day of the period
               {"2", "2017-03-01", "1"},  // on the first day
               {"3", "2017-02-28", "1"},  // before the first day
               {"4", nullptr, "1"},       // never
               {"5", "2017-04-10", "0"}};
  QList<Conta> contas;
  for (const auto& c : casos) {
    Conta k;
    k.conta = u(c.conta);
    k.encerra = c.encerra ? u(c.encerra) : QString();
    contas << k;
  }
  monta(insere(contas));
  EXPECT_EQ(gera({kCadastro}), ResultadoExportacao::Sucesso);
  const QStringList l = linhasOrdenadas(u("CadastroContaBancaria.txt"));
  ASSERT_EQ(l.size(), int(std::size(casos)));
  for (int i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i].mid(6, 13), u(casos[i].conta).rightJustified(13, u'0'));
    EXPECT_EQ(l[i].mid(19, 1), u(casos[i].estado)) << casos[i].conta;
  }
}

TEST_F(ContasBancarias, ChecagensDoCadastro) {
  // Each account fails the checks named beside it; only the first one is listed (one entry per
  // tag and key), and the file, written whole, is rejected.
  const struct {
    const char* conta;
    const char* banco;
    const char* agencia;  // nullptr: NULL
    const char* recur;    // nullptr: NULL
    const char* balco;
    const char* erro;     // nullptr: no entry
  } casos[] = {
      {"1001", "000", "1234", "CONTA MOVIMENTO", "11112", "NUMERO DO BANCO INVALIDO"},
      {"1002", "000", "1234", "CAIXA DA TESOURARIA", "31110", nullptr},  // cash: bank 000 is fine
      {"1003", "", "1234", "CONTA SEM BANCO", "11112", nullptr},         // empty bank: not checked
      {"1004-X", "001", "1234", "CONTA COM DIGITO", "11112", nullptr},   // one letter
      {"10AB04", "001", "1234", "CONTA COM LETRAS", "11112", "CÓDIGO DA CONTA INVALIDO"},
      {"1005", "001", nullptr, "CONTA SEM AGENCIA", "11112", "NUMERO DA AGENCIA INVALIDO"},
      {"1006", "001", "1234", "FPM4", "11112", "TITULO DA CONTA INVALIDO"},   // four characters
      {"1007", "001", "1234", "", "11112", "TITULO DA CONTA INVALIDO"},       // empty: both checks
      {"1008", "001", "1234", nullptr, "11112", "TITULO DA CONTA INVALIDO"},  // NULL
      {"1009", "000", "", "", "11112", "NUMERO DO BANCO INVALIDO"},          // the first of three
  };
  QList<Conta> contas;
  QStringList esperado;
  for (const auto& c : casos) {
    Conta k;
    k.conta = u(c.conta);
    k.banco = u(c.banco);
    k.agencia = c.agencia ? u(c.agencia) : QString();
    k.recur = c.recur ? u(c.recur) : QString();
    k.balco = u(c.balco);
    contas << k;
    if (!c.erro) continue;
    const QString erro = u(c.erro);
    const QString solucao =
        erro.startsWith(u("CÓDIGO"))
            ? u(" VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER VALIDA, INFORME "
                "NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO")
            : kManutencao;
    esperado << u("7|CADASTRO DE CONTA BANCARIA|") + u(c.conta) + u'|' + erro + u'|' + solucao;
  }
  esperado.sort();
  monta(insere(contas));
  EXPECT_EQ(gera({kCadastro}), ResultadoExportacao::ComErros);
  EXPECT_EQ(erros(), esperado);
  EXPECT_EQ(gravadas(u("CadastroContaBancaria.txt")).size(), int(std::size(casos)));
  EXPECT_EQ(estado(u("CadastroContaBancaria.txt")), EstadoArquivo::Rejeitado);
  EXPECT_FALSE(existe(u("CadastroContaBancaria.txt")));
}

// ---- "RelacionamentoCCorrenteFontePagadora.txt" ------------------------------------------------

TEST_F(ContasBancarias, FontePagadoraComACaixaNaPrimeiraLinha) {
  Conta c;  // three details: two sources of one kind, one source of another kind
  c.conta = u("5544-3");
  c.banco = u("104");
  c.agencia = u("0987");
  c.balcoTce = u("111111900");
  c.detalhes = {Detalhe{u("001"), QString()}, Detalhe{u("002"), QString()},
                Detalhe{u("003"), u("111115000")}};
  Conta deFora;  // the detail of court account 111110100 is left out
  deFora.conta = u("6000");
  deFora.detalhes = {Detalhe{u("001"), u("111110100")}, Detalhe{u("002"), u("111115001")}};
  Conta camara;
  camara.conta = u("7000");
  camara.empresa = 2;
  monta(insere({c, deFora, camara}));
  EXPECT_EQ(gera({kFontePagadora}), ResultadoExportacao::Sucesso);
  const QStringList l = linhas(u("RelacionamentoCCorrenteFontePagadora.txt"));
  ASSERT_EQ(l.size(), 5);
  // The cash pseudo-account first, aligned with the records.
  EXPECT_EQ(l[0], u("201001") + u("0000000000000") + u("000000") + u("000") + u("0000") + u("1") +
                      u("000000"));
  QStringList registros = l.mid(1);
  registros.sort();
  QStringList esperado{
      u("201001") + u("0000000055443") + u("000987") + u("104") + u("1001") + u("1") + u("000000"),
      u("201001") + u("0000000055443") + u("000987") + u("104") + u("1019") + u("1") + u("000000"),
      // A source without a court code is "0000".
      u("201001") + u("0000000055443") + u("000987") + u("104") + u("0000") + u("2") + u("000000"),
      u("201001") + u("0000000006000") + u("012345") + u("001") + u("1019") + u("3") + u("000000")};
  esperado.sort();
  EXPECT_EQ(registros, esperado);
  for (const QString& linha : l) EXPECT_EQ(linha.size(), 39);
  EXPECT_EQ(estado(u("RelacionamentoCCorrenteFontePagadora.txt")), EstadoArquivo::Gravado);

  // April: no account inserted, no line at all (not even the cash line).
  EXPECT_EQ(gera({kFontePagadora}, 4), ResultadoExportacao::NadaExportado);
  EXPECT_EQ(linhas(u("RelacionamentoCCorrenteFontePagadora.txt"), 4), QStringList());
  EXPECT_EQ(estado(u("RelacionamentoCCorrenteFontePagadora.txt")), EstadoArquivo::SemDados);
}

// ---- The relation files of the extra-budgetary items --------------------------------------

// An extra-budgetary revenue item (RECDIS) or expense item (DESDIS): a null court account is
// the extra-budgetary record's, a null court code is no relation at all.
struct Item {
  int ficha;
  QString balco, balcoTce, codTce;
  int extra = 1;  // the extra-budgetary record
  int empresa = 1;
  QString expTce = u("S");
  QString rproc;  // expense items of account 3211
};

QString colunas(const Item& i) {
  return QStringList{QString::number(i.ficha), QString::number(i.empresa), literal(i.balco),
                     literal(i.balcoTce), literal(i.codTce), literal(i.expTce),
                     QString::number(i.extra)}
      .join(u(", "));
}

QString receita(int ficha, const QString& balco, const QString& balcoTce, const QString& codTce,
                int extra = 1, int empresa = 1, const QString& expTce = u("S")) {
  return u("INSERT INTO RECDIS (FICHA, EMPRESA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, "
           "CODRE, EXTRA) VALUES (") +
         colunas({ficha, balco, balcoTce, codTce, extra, empresa, expTce, QString()}) +
         u(", 'E.1', 'S');\n");
}

QString despesa(int ficha, const QString& balco, const QString& balcoTce, const QString& codTce,
                int extra = 1, int empresa = 1, const QString& expTce = u("S"),
                const QString& rproc = QString()) {
  return u("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, "
           "CODLO, EXTRA, RPROC) VALUES (") +
         colunas({ficha, balco, balcoTce, codTce, extra, empresa, expTce, rproc}) +
         u(", '01.02', 'S', ") + literal(rproc) + u(");\n");
}

TEST_F(ContasBancarias, RelacionamentoReceitaExtraEChecagens) {
  QString sql;
  sql += receita(101, u("21881"), QString(), u("10000014"));         // account of its record
  sql += receita(102, u("21882"), u("218810199"), u("10000015"), 2);  // account of its own
  sql += receita(103, u("21881"), QString(), u("10000014"));         // same line as 101
  sql += receita(104, u("32371"), QString(), QString());             // 3237: not related here
  sql += receita(105, u("21881"), QString(), QString(), 1, 1, u("N"));  // not exported
  sql += receita(106, u("21882"), u("218810199"), u("99999999"), 2);  // unknown court code
  sql += receita(107, u("21882"), u("218810198"), u(""), 2);         // empty (not null) code
  sql += receita(108, u("21883"), QString(), u("10000016"), 3);      // no court account at all
  sql += receita(109, u("21881"), QString(), u("10000014"), 1, 2);   // the câmara's
  monta(sql);
  GravaTabela(tabelas() + u("ZARID_RECEITAEXT_2014.XML"),
              {u("10000014"), u("10000015"), u("10000016")});

  QStringList esperado{
      u("201001") + u("218810101") + u("10000014") + u("000000"),
      u("201001") + u("218810199") + u("10000015") + u("000000"),
      u("201001") + u("218810199") + u("99999999") + u("000000"),
      u("201001") + u("218810198") + u("00000000") + u("000000"),
      u("201001") + u("000000000") + u("10000016") + u("000000"),
  };
  esperado.sort();
  EXPECT_EQ(gera({kRelReceita}), ResultadoExportacao::ComErros);
  const QStringList l = gravadas(u("RelacionamentoReceitaExtra.txt"));
  EXPECT_EQ(l, esperado);
  for (const QString& linha : l) EXPECT_EQ(linha.size(), 29);
  EXPECT_EQ(estado(u("RelacionamentoReceitaExtra.txt")), EstadoArquivo::Rejeitado);
  EXPECT_FALSE(existe(u("RelacionamentoReceitaExtra.txt")));
  // Without a court account the key is the first revenue item without an account of its own
  // (101, whose record gives it one); the court-code errors are keyed by the line's court account
  // and code.
  EXPECT_EQ(erros(),
            (QStringList{u("9|RELACIONAMENTO RECEITA EXTRA|101|CODIGO DA CONTA CONTABIL INVALIDO|") +
                             kRelReceitaExtra,
                         u("9|RELACIONAMENTO RECEITA EXTRA|218810198|CODIGO DA RECEITA EXTRA "
                           "INVALIDO|") +
                             kRelReceitaExtra,
                         u("9|RELACIONAMENTO RECEITA EXTRA|218810199 99999999|CODIGO RELACIONADO DA "
                           "RECEITA INVALIDO|") +
                             kRelReceitaExtra}));

  // Without the court's table the codes are not checked; consolidated, the câmara's line too.
  QFile::remove(tabelas() + u("ZARID_RECEITAEXT_2014.XML"));
  amb->run->selecao.consolidado = true;
  EXPECT_EQ(gera({kRelReceita}), ResultadoExportacao::ComErros);
  EXPECT_EQ(erros().size(), 2);
  EXPECT_EQ(amb->run->Status()[0].linhas, u("6"));
}

TEST_F(ContasBancarias, RelacionamentoDespesaExtraComRestosAPagar) {
  QString sql;
  sql += despesa(201, u("21881"), QString(), u("20000012"));
  sql += despesa(202, u("21883"), QString(), u("20000013"), 3);  // no court account
  sql += despesa(203, u("32371"), QString(), u("20000014"));     // 3237: left out
  // Items of account 3211 go under 20000010 with the court account of each commitment.
  sql += despesa(204, u("32111"), QString(), u("20000010"), 1, 1, u("S"), u("S"));
  sql += u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, "
           "BALCO_CREDITO, BALCO_DEBITO) VALUES "
           "(1, 1, 204, '2016-05-10', 100, 10, '3.1.90.11.01', NULL, '218910100', '522920101');\n"
           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, "
           "BALCO_CREDITO, BALCO_DEBITO) VALUES "
           "(2, 2, 204, '2016-05-10', 100, 10, '3.1.90.21.01', NULL, '112110100', '522920101');\n"
           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, "
           "BALCO_CREDITO, BALCO_DEBITO) VALUES "
           "(3, 3, 204, '2016-05-10', 100, 10, '3.1.90.91.01', 'E', '218910100', '522920101');\n"
           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, "
           "BALCO_CREDITO, BALCO_DEBITO) VALUES "
           "(4, 4, 204, '2016-05-10', 100, 10, '3.1.90.39.01', NULL, '218910100', '115610100');\n"
           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, "
           "BALCO_CREDITO, BALCO_DEBITO) VALUES "
           "(5, 5, 204, '2016-05-10', 100, 10, '3.1.90.39.01', NULL, '111110100', '522920101');\n");
  monta(sql);
  GravaTabela(tabelas() + u("ZARID_DESPESAEXT_2014.XML"), {u("20000010"), u("20000012")});
  EXPECT_EQ(gera({kRelDespesa}), ResultadoExportacao::ComErros);
  const QStringList l = gravadas(u("RelacionamentoDespesaExtra.txt"));
  QStringList esperado{
      u("201001") + u("218810101") + u("20000012") + u("000000"),
      u("201001") + u("000000000") + u("20000013") + u("000000"),
      u("201001") + u("218910100") + u("20000010") + u("000000"),  // element 11: its credit
      u("201001") + u("112110100") + u("20000010") + u("000000"),  // element 21: its credit
      u("201001") + u("113510800") + u("20000010") + u("000000"),  // 91, precatório E
      u("201001") + u("213110199") + u("20000010") + u("000000"),  // debit 1156 / credit not 2
  };
  esperado.sort();
  EXPECT_EQ(l, esperado);
  EXPECT_EQ(erros(),
            (QStringList{u("10|RELACIONAMENTO DESPESA EXTRA|20000013|CODIGO RELACIONADO DA "
                           "DESPESA INVALIDO|") +
                             kRelDespesaExtra,
                         u("10|RELACIONAMENTO DESPESA EXTRA||CODIGO DA CONTA CONTABIL INVALIDO|") +
                             kRelDespesaExtra}));
}

// ---- The stop of a relation file -------------------------------------------------------------

TEST_F(ContasBancarias, ItemSemRelacionamentoParaOArquivoEARunSegue) {
  Conta c;
  c.conta = u("1234");
  QString sql = insere({c});
  sql += receita(101, u("21881"), QString(), QString());  // exported, NULL court code
  sql += receita(102, u("21881"), QString(), u("10000014"));
  sql += despesa(201, u("21881"), QString(), u("20000012"));
  monta(sql);
  // An older file of the same name is not left behind either.
  QFile velho(amb->saida + prefixo() + u("RelacionamentoReceitaExtra.txt"));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("201001218810101100000140000000\r\n");
  velho.close();

  EXPECT_EQ(gera({kCadastro, kFontePagadora, kRelReceita, kRelDespesa}),
            ResultadoExportacao::ArquivoInterrompido);
  ASSERT_EQ(amb->msg.mensagens.size(), 2) << amb->textosDasMensagens().join(u("|")).toStdString();
  const MensagemGravada& m = amb->msg.mensagens[0];
  EXPECT_EQ(m.texto,
            u("Existem Registro Sem Relacionamento de Receita Extra \r\rCaso tenha Efetuado o "
              "Relacionamento Anteriormente basta acessar o Menu >>\rRelacionamento das Tabelas "
              ">>\r        Relacionamento Receita Extra\rentão Será Exibido a Mensagem: \r        "
              "Informações Salvas Com Sucesso!\r\rCaso não tenha Relacionado Ainda Será Necessário "
              "Relacionar..."));
  EXPECT_EQ(m.titulo, u("ATENÇÃO"));
  EXPECT_EQ(m.icone, IconeMensagem::Informacao);
  // The run went on: the expense relation was written after the display started over.
  EXPECT_EQ(amb->msg.mensagens[1].texto, u("Arquivos Gerados Com Sucesso!"));
  EXPECT_EQ(amb->run->ArquivosInterrompidos(), QStringList{prefixo() + u("RelacionamentoReceitaExtra.txt")});
  ASSERT_EQ(amb->run->Status().size(), 1);
  EXPECT_EQ(amb->run->Status()[0].ARQ, prefixo() + u("RelacionamentoDespesaExtra.txt"));
  EXPECT_EQ(amb->run->Status()[0].estado, EstadoArquivo::Gravado);
  EXPECT_FALSE(existe(u("RelacionamentoReceitaExtra.txt")));
  EXPECT_TRUE(existe(u("CadastroContaBancaria.txt")));
  EXPECT_TRUE(existe(u("RelacionamentoCCorrenteFontePagadora.txt")));
  EXPECT_EQ(linhas(u("RelacionamentoDespesaExtra.txt")).size(), 1);
  // The status list was emptied when the file stopped, with no row of its own left.
  const QStringList& ev = amb->frente.eventos;
  const int parada = int(ev.indexOf(u("status+ ") + prefixo() + u("RelacionamentoReceitaExtra.txt")));
  ASSERT_GE(parada, 0);
  EXPECT_EQ(ev.mid(parada + 1),
            (QStringList{u("status limpo"),
                         u("status+ ") + prefixo() + u("RelacionamentoDespesaExtra.txt"),
                         u("status ") + prefixo() + u("RelacionamentoDespesaExtra.txt 1")}));
  EXPECT_FALSE(amb->run->estado.HOUVE_ERRO);

  // An empty court code (not NULL) does not stop the file: the item is written and listed.
  amb->dm->Conexao.execute(u("UPDATE RECDIS SET COD_TCE = '' WHERE FICHA = 101"));
  EXPECT_EQ(gera({kRelReceita}), ResultadoExportacao::ComErros);
  EXPECT_TRUE(amb->run->ArquivosInterrompidos().isEmpty());
  EXPECT_EQ(amb->run->Status()[0].linhas, u("2"));
  EXPECT_EQ(erros(), QStringList{u("9|RELACIONAMENTO RECEITA EXTRA|218810101|CODIGO DA RECEITA "
                                   "EXTRA INVALIDO|") +
                                 kRelReceitaExtra});
}

TEST_F(ContasBancarias, DespesaSemRelacionamentoPelaContaLocalDaPreVerificacao) {
  QString sql;
  sql += despesa(201, u("21881"), QString(), u("20000012"));
  sql += despesa(202, u("21899"), QString(), QString());  // NULL court code, account 21899
  monta(sql);
  // The expense check counts every exported item without a court code, unless its local
  // account begins with CODIGO_DEP (bound: an apostrophe in it is only a character).
  amb->run->estado.CODIGO_DEP = u("2189");
  EXPECT_EQ(gera({kRelDespesa}), ResultadoExportacao::ComErros);
  EXPECT_TRUE(amb->run->ArquivosInterrompidos().isEmpty());
  amb->run->estado.CODIGO_DEP = u("21'89");
  EXPECT_EQ(gera({kRelDespesa}), ResultadoExportacao::ArquivoInterrompido);
  const QString texto = amb->msg.mensagens[amb->msg.mensagens.size() - 2].texto;
  EXPECT_TRUE(texto.startsWith(u("Existem Registro Sem Relacionamento de Despesa Extra \r\r")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(u("\r        Relacionamento Despesa Extra\r")));
  amb->run->estado.CODIGO_DEP.clear();
  EXPECT_EQ(gera({kRelDespesa}), ResultadoExportacao::ArquivoInterrompido);
}

TEST_F(ContasBancarias, UmaConsultaPorArquivoQualquerQueSejaONumeroDeRegistros) {
  auto preparados = [&](int copias) {
    QList<Conta> contas;
    QString sql;
    for (int i = 0; i < copias; ++i) {
      Conta c;
      c.conta = u("9%1").arg(i);
      c.detalhes = {Detalhe{u("001"), QString()}, Detalhe{u("002"), u("111115000")}};
      contas << c;
      sql += receita(300 + i, u("21883"), QString(), u("9999%1").arg(i, 4, 10, QLatin1Char('0')), 3);
      sql += despesa(300 + i, u("21883"), QString(), u("9999%1").arg(i, 4, 10, QLatin1Char('0')), 3);
    }
    monta(insere(contas) + sql);
    GravaTabela(tabelas() + u("ZARID_RECEITAEXT_2014.XML"), {u("10000014")});
    GravaTabela(tabelas() + u("ZARID_DESPESAEXT_2014.XML"), {u("20000010")});
    const quint64 antes = amb->dm->Conexao.statementsPrepared();
    EXPECT_EQ(gera({kCadastro, kFontePagadora, kRelReceita, kRelDespesa}),
              ResultadoExportacao::ComErros);
    EXPECT_EQ(linhas(u("RelacionamentoCCorrenteFontePagadora.txt")).size(), 2 * copias + 1);
    return amb->dm->Conexao.statementsPrepared() - antes;
  };
  const quint64 um = preparados(1);
  EXPECT_GT(um, 0u);
  EXPECT_EQ(preparados(12), um);
}

}  // namespace
