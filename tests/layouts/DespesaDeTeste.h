#pragma once
// Commitments, liquidations, invoices, payments and withholdings as the tests of the liquidation,
// payment and withholding files state them, and the environment those tests run in: the small
// municipality with tests/fixtures/empenhos_cadastros.sql and liquidacoes_cadastros.sql, the
// test's rows, and a journal that agrees with the commitments (the checks before a monthly
// export compare them).

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "export/ExportacaoSagres.h"
#include "platform/DataPacket.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

namespace despesa {

inline QString u(const char* t) { return QString::fromUtf8(t); }
// Test-side padding: the expected lines are written out field by field.
inline QString esq(const QString& t, int n) { return t + QString(n - t.size(), u' '); }

inline QString literal(const QString& t) {
  return t.isNull() ? u("NULL") : u'\'' + QString(t).replace(u'\'', u("''")) + u'\'';
}
inline QString inteiro(int n) { return n ? QString::number(n) : u("NULL"); }

// Items of the file list.
constexpr Arquivo kEmpenhos = Arquivo::Empenhos,
    kLiquidacao = Arquivo::Liquidacao,
    kEstornoLiquidacao = Arquivo::EstornoLiquidacao,
    kPagamentos = Arquivo::Pagamentos,
    kEstornoPagamento = Arquivo::EstornoPagamento,
    kRetencao = Arquivo::Retencao,
    kEstornoRetencao = Arquivo::EstornoRetencao,
    kLiquidacaoRestos = Arquivo::LiquidacaoRestos,
    kEstornoLiquidacaoRestos = Arquivo::EstornoLiquidacaoRestos;

struct Empenho {
  Empenho(int pkemp_, int nempg_, int ficha_ = 1) : pkemp(pkemp_), nempg(nempg_), ficha(ficha_) {}
  int pkemp;
  int nempg;
  int ficha;
  QString catec = u("3.3.90.39.05");
  QString datae = u("2017-03-01");
  QString vadem = u("1000.00");
  int codif = 10;
  QString vincodigo = u("001");  // source of group 01
};

inline QString insere(const Empenho& e) {
  return u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
           "DESDOBRO, CATEC, TPEM, DATAE, VADEM, PRODU, CODIF, VINGRUPO, VINCODIGO, DT_INSERIR) "
           "VALUES (%1, %2, %3, '%4', '%5', '%6', '%7', '%8', '%9', 'OR', '%10', %11, 'EMPENHO', "
           "%12, '01', '%13', '%10');\n")
      .arg(e.pkemp)
      .arg(e.nempg)
      .arg(e.ficha)
      .arg(e.catec.mid(0, 1), e.catec.mid(2, 1), e.catec.mid(4, 2), e.catec.mid(7, 2),
           e.catec.mid(10, 2), e.catec, e.datae, e.vadem)
      .arg(e.codif)
      .arg(e.vincodigo);
}

// A liquidation, or with a negative amount a reversal of liquidation `numsuba`.
struct Liquidacao {
  explicit Liquidacao(int pkemp_, int numsub_ = 1, int numsuba_ = 0)
      : pkemp(pkemp_), numsub(numsub_), numsuba(numsuba_) {}
  int pkemp;
  int numsub;
  int numsuba;
  QString datae = u("2017-03-10");
  QString vadem = u("1000.00");
  QString produ = u("LIQUIDACAO");
  QString folha;  // payroll grouping; null: none
};

inline QString insere(const Liquidacao& l) {
  return u("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, TCMCE_TIPOFOLHA, "
           "ENVIOU_TCE) VALUES (%1, %2, %3, '%4', %5, %6, %7, 'S');\n")
      .arg(l.pkemp)
      .arg(l.numsub)
      .arg(inteiro(l.numsuba), l.datae, l.vadem, literal(l.produ), literal(l.folha));
}

struct Nota {
  Nota(int id_, int pkemp_, int numsub_ = 1) : id(id_), pkemp(pkemp_), numsub(numsub_) {}
  int id;
  int pkemp;
  int numsub;
  QString nota = u("123");
  QString serie = u("A1");
  QString dtlan = u("2017-03-08");
  QString valor = u("1000.00");
  QString tipo = u("01 - NOTA FISCAL ELETRÔNICA");
  QString chave;
};

inline QString insere(const Nota& n) {
  return u("INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, TIPO_PB, "
           "NFE_CHAVE_ACESSO) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9);\n")
      .arg(n.id)
      .arg(n.pkemp)
      .arg(n.numsub)
      .arg(literal(n.nota), literal(n.serie), literal(n.dtlan), n.valor, literal(n.tipo),
           literal(n.chave));
}

// A payment order (it must be split over commitments by distribution rows of its own).
inline QString OrdemDePagamento(int ordpg, const QString& dtpag, const QString& produ) {
  return u("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, PRODU) VALUES (%1, 1, '%2', %3);\n")
      .arg(ordpg)
      .arg(dtpag, literal(produ));
}

// One distribution row of a payment (a reversal: negative value).
struct Pagamento {
  Pagamento(int id_, int pkemp_, int nempg_, int numsub_ = 1)
      : id(id_), pkemp(pkemp_), nempg(nempg_), numsub(numsub_) {}
  int id;
  int ordpg = 1;
  int pkemp;
  int nempg;
  int numsub;  // 0: none
  QString conta = u("12.345-6");
  int contad = 1;
  QString cheqn = u("");
  QString valor = u("1000.00");
  QString dtlan = u("2017-03-20");
};

inline QString insere(const Pagamento& p) {
  return u("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, CHEQN, "
           "VALOR, DTLAN, EMPRESA) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, '%10', 1);\n")
      .arg(p.id)
      .arg(p.ordpg)
      .arg(p.pkemp)
      .arg(p.nempg)
      .arg(inteiro(p.numsub), literal(p.conta), inteiro(p.contad), literal(p.cheqn), p.valor,
           p.dtlan);
}

// A withholding booked as revenue on a commitment (a reversal: negative amount).
struct Retido {
  Retido(int nlanc_, int ficha_, int pkemp_, int numsub_ = 1)
      : nlanc(nlanc_), ficha(ficha_), pkemp(pkemp_), numsub(numsub_) {}
  int nlanc;
  int ficha;  // revenue line
  int pkemp;
  int numsub;  // 0: none
  QString varec = u("50.00");
  QString dtlan = u("2017-03-20");
};

inline QString insere(const Retido& r) {
  return u("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC, PKEMP, NUMSUB) VALUES (%1, "
           "%2, '%3', %4, 3, %5, %6);\n")
      .arg(r.nlanc)
      .arg(r.ficha)
      .arg(r.dtlan, r.varec)
      .arg(r.pkemp)
      .arg(inteiro(r.numsub));
}

// The environment of one test: entity 1 and managing unit 201001 chosen, the court's
// sub-element table with the sub-elements of the tests' categories (the commitment file reads it).
// An earlier environment must be gone first.
inline std::unique_ptr<testsupport::AmbienteExportacao> Ambiente(const QString& linhas) {
  using testsupport::readFixture;
  auto amb = std::make_unique<testsupport::AmbienteExportacao>(
      readFixture(u("empenhos_cadastros.sql")) + readFixture(u("liquidacoes_cadastros.sql")) +
      linhas + readFixture(u("empenhos_diario.sql")));
  DataPacket p;
  p.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("SUB"), 3),
              FieldDef::text(u("DESCRICAO"), 256)};
  for (const char* sub : {"11001", "13001", "30001", "36027", "39005"})
    p.rows.append({u(sub).left(2), u(sub).mid(2), u("DESCRICAO")});
  p.save(amb->inst->pastaTabelas() + u("ZARID_SUBELEMDESP_2013.XML"));
  return amb;
}

// The error list as SEQ|TIPO|ID|ERRO|SOLUCAO.
inline QStringList Erros(const ExportacaoSagres& run) {
  QStringList l;
  for (const EntradaErro& e : run.Erros().entradas())
    l << QString::number(e.SEQ) + u'|' + e.TIPO + u'|' + e.ID + u'|' + e.ERRO + u'|' + e.SOLUCAO;
  return l;
}

// The tests of the files of March: each builds its municipality with monta() and exports
// with gera().
class ArquivosDeMarco : public ::testing::Test {
 protected:
  void monta(const QString& linhas) {
    amb.reset();
    amb = Ambiente(linhas);
  }
  ResultadoExportacao gera(const QList<Arquivo>& itens) { return amb->gera(3, itens); }
  // The lines of a file of the run, sorted: the order of a query's grouping is not the file's
  // concern here.
  QStringList linhas(const QString& arquivo, const QString& prefixo = u("201001032017")) const {
    QStringList l = amb->linhas(prefixo + arquivo);
    l.sort();
    return l;
  }
  // The lines of a file as it was completed (a rejected file is removed afterwards), sorted.
  QStringList gravadas(const QString& arquivo) const {
    QStringList l = amb->frente.gravados.value(u("201001032017") + arquivo);
    l.sort();
    return l;
  }
  std::optional<EstadoArquivo> estado(const QString& arquivo) const { return amb->estado(arquivo); }

  std::unique_ptr<testsupport::AmbienteExportacao> amb;
};

}  // namespace despesa
