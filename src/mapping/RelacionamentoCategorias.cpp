/*
 * Relates each local economic category to a court sub-element. TabelaSubelementosTce holds the
 * court table, indexed by element plus two-digit sub-element, and answers description, validity
 * and automatic-classification queries. The intended order of calls is: Carrega the table;
 * AbreCategorias installs a calculator for NDESDO_TCE that reads a copy of the table, then loads
 * the rows; AtribuiCodigoTce, ClassificaCategorias and LimpaCodigoTce change COD_TCE in the
 * dataset only; GravaCategorias then writes every row back inside a transaction.
 * FiltroListaCategorias and CarregaListaCategorias serve the pick list, which reads the same court
 * file.
 */
#include "mapping/RelacionamentoCategorias.h"

#include "layouts/budget/DerivacoesEmpenho.h"
#include "base/TabelasTCE.h"

namespace {

// The categories used by at least one commitment, as its current or its previous category.
const QString kCategoriasUsadas = QStringLiteral(
    "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE\n"
    "FROM TABCATEC\n"
    "INNER JOIN DESPES ON DESPES.CATEC = TABCATEC.CATEC\n"
    "UNION\n"
    "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE\n"
    "FROM TABCATEC\n"
    "INNER JOIN DESPES ON DESPES.CATEC_ANT= TABCATEC.CATEC\n"
    "ORDER BY 1,2");

// The row is chosen by ELEMENTO and DESDOBRO rather than by CATEC, so every TABCATEC row sharing
// both values gets the same code.
const QString kGravaCodigo = QStringLiteral(
    "UPDATE TABCATEC SET COD_TCE = ? WHERE ELEMENTO = ? AND DESDOBRO = ?");

const QString kCOD_TCE = QStringLiteral("COD_TCE");
const QString kELEMENTO = QStringLiteral("ELEMENTO");
const QString kDESDOBRO = QStringLiteral("DESDOBRO");
const QString kNDESDO_TCE = QStringLiteral("NDESDO_TCE");

// QChar::isDigit accepts any Unicode decimal digit, not only 0 to 9.
bool temDigito(const QString& t) {
  for (const QChar c : t)
    if (c.isDigit()) return true;
  return false;
}

}  // namespace

// Examples: "" and "   " are empty; the mask's " . .  .  ." is empty; "3.3.90.30.01" has digits
// and is not empty.
bool CodigoTceVazio(const QString& COD_TCE) {
  return COD_TCE.trimmed().isEmpty() || COD_TCE == kCodigoTceVazio || !temDigito(COD_TCE);
}

// mid starts at zero-based position 10. For "3.3.90.30.01" this gives "01"; a shorter code gives
// fewer than two characters, which Descricao rejects.
QString SubDoCodigoTce(const QString& COD_TCE) { return COD_TCE.mid(10, 2); }

// For CATEC "3.3.90.30.05" the left 10 characters are "3.3.90.30.", and SubelementoTCE(SUB)
// supplies the part that follows.
QString CodigoTce(const QString& CATEC, const QString& SUB) {
  return CATEC.left(10) + SubelementoTCE(SUB);
}

// ---- The court table --------------------------------------------------------------------

TabelaSubelementosTce::TabelaSubelementosTce(QVector<SubelementoTce> linhas)
    : m_existe(true), m_linhas(std::move(linhas)) {
  // When two rows share a key, the first row keeps the index entry and later rows can only be
  // reached through linhas().
  for (int i = 0; i < m_linhas.size(); ++i) {
    const QString k = chave(m_linhas[i].ELEMENTO, SubelementoTCE(m_linhas[i].SUB));
    if (!m_indice.contains(k)) m_indice.insert(k, i);
  }
}

TabelaSubelementosTce TabelaSubelementosTce::Carrega(const QString& pastaTabelas) {
  ClientDataSet cds;
  // When the file is missing, a default-constructed table is returned, whose m_existe is false. A
  // file with no rows still gives a table that exists, but vazia() is then true.
  if (!CarregaTabelaTCE(pastaTabelas, TabelaTCE::SubelementoDespesa, cds)) return {};
  QVector<SubelementoTce> linhas;
  for (cds.first(); !cds.eof(); cds.next())
    linhas.append({cds.text(kELEMENTO), cds.text(QStringLiteral("SUB")),
                   cds.text(QStringLiteral("DESCRICAO"))});
  return TabelaSubelementosTce(std::move(linhas));
}

// Both the index and every lookup build their keys here, so the element is always normalised the
// same way (trimmed, then passed through ElementoDespesa) on both sides.
QString TabelaSubelementosTce::chave(const QString& ELEMENTO, const QString& sub2) {
  return ElementoDespesa(ELEMENTO.trimmed()) + u'|' + sub2;
}

std::optional<QString> TabelaSubelementosTce::Descricao(const QString& ELEMENTO,
                                                        const QString& COD_TCE) const {
  if (!m_existe || CodigoTceVazio(COD_TCE)) return std::nullopt;
  const QString sub = SubDoCodigoTce(COD_TCE);
  // A sub-element of one digit or with blanks is not a court sub-element.
  if (sub.size() != 2 || !sub.at(0).isDigit() || !sub.at(1).isDigit()) return std::nullopt;
  const auto it = m_indice.constFind(chave(ELEMENTO, sub));
  if (it == m_indice.cend()) return std::nullopt;
  return m_linhas.at(*it).DESCRICAO;
}

bool TabelaSubelementosTce::Invalido(const QString& ELEMENTO, const QString& COD_TCE) const {
  // An empty code is marked even without a table. When the table is missing, a non-empty code is
  // never marked.
  if (CodigoTceVazio(COD_TCE)) return true;
  return m_existe && !Descricao(ELEMENTO, COD_TCE).has_value();
}

std::optional<SubelementoTce> TabelaSubelementosTce::Classifica(const QString& ELEMENTO,
                                                                const QString& DESDOBRO) const {
  const QString elemento = ElementoDespesa(ELEMENTO.trimmed());
  QVector<const SubelementoTce*> doElemento, comDesdobro;
  // This is a linear scan instead of an index lookup, because it needs a prefix match on the
  // sub-element. Example: element 30 with sub-elements 01 and 02. DESDOBRO "01" matches only 01
  // and is returned. With DESDOBRO "05" nothing matches, and the element has two sub-elements, so
  // the result is nullopt. An empty DESDOBRO matches every sub-element of the element.
  for (const SubelementoTce& l : m_linhas) {
    if (ElementoDespesa(l.ELEMENTO.trimmed()) != elemento) continue;
    doElemento.append(&l);
    if (SubelementoTCE(l.SUB).startsWith(DESDOBRO)) comDesdobro.append(&l);
  }
  if (comDesdobro.size() == 1) return *comDesdobro.first();
  if (doElemento.size() == 1) return *doElemento.first();
  return std::nullopt;
}

ResultadoCodigoTce VerificaCodigoTce(const TabelaSubelementosTce& tabela, const QString& ELEMENTO,
                                     const QString& COD_TCE) {
  // The table is checked first, so without a usable table even an empty code gives SemTabela, not
  // Vazio.
  if (!tabela.existe() || tabela.vazia()) return ResultadoCodigoTce::SemTabela;
  if (CodigoTceVazio(COD_TCE)) return ResultadoCodigoTce::Vazio;
  return tabela.Descricao(ELEMENTO, COD_TCE) ? ResultadoCodigoTce::Encontrado
                                             : ResultadoCodigoTce::NaoEncontrado;
}

// ---- The mapping dataset ----------------------------------------------------------------

void DefineTabelaCategorias(ClientDataSet& cdsCATEC, const TabelaSubelementosTce& tabela) {
  // The lambda captures tabela by value. Loading the table again therefore has no effect on the
  // dataset until this function is called again with the new table.
  cdsCATEC.setCalculator([tabela](ClientDataSet::Record& r) {
    r.setValue(kNDESDO_TCE, tabela.Descricao(r.text(kELEMENTO), r.text(kCOD_TCE)).value_or(QString()));
  });
  // A closed dataset is not recalculated; AbreCategorias reaches this point before loading.
  if (cdsCATEC.isActive()) cdsCATEC.recalculate();
}

void AbreCategorias(fb::Connection& conexao, ClientDataSet& cdsCATEC,
                    const TabelaSubelementosTce& tabela) {
  cdsCATEC.close();
  FieldDef elemento = FieldDef::text(kELEMENTO, 2);
  FieldDef desdobro = FieldDef::text(kDESDOBRO, 2);
  FieldDef nome = FieldDef::text(QStringLiteral("NOME"), 60);
  elemento.required = desdobro.required = nome.required = true;
  cdsCATEC.setFields({FieldDef::text(QStringLiteral("CATEC"), 12), elemento, desdobro, nome,
                      FieldDef::text(kCOD_TCE, 14)});
  cdsCATEC.addComputedField(FieldDef::text(kNDESDO_TCE, 256));
  // Only rows from the query can exist, since the dataset refuses inserts.
  cdsCATEC.setCanInsert(false);
  // The calculator is installed before load, not after it.
  DefineTabelaCategorias(cdsCATEC, tabela);
  fb::Query q(conexao, kCategoriasUsadas);
  cdsCATEC.load(q);
  cdsCATEC.first();
}

void AtribuiCodigoTce(ClientDataSet& cdsCATEC, const QString& COD_TCE) {
  // Each row is posted at once, so ClassificaCategorias can move to the next row without leaving
  // an edit open.
  if (cdsCATEC.state() != ClientDataSet::State::Edit) cdsCATEC.edit();
  cdsCATEC.setValue(kCOD_TCE, COD_TCE);
  cdsCATEC.post();
}

int ClassificaCategorias(ClientDataSet& cdsCATEC, const TabelaSubelementosTce& tabela) {
  if (!cdsCATEC.isActive() || cdsCATEC.isEmpty()) return 0;
  int classificadas = 0;
  for (cdsCATEC.first(); !cdsCATEC.eof(); cdsCATEC.next()) {
    const auto sub = tabela.Classifica(cdsCATEC.text(kELEMENTO), cdsCATEC.text(kDESDOBRO));
    if (!sub) continue;
    // Rows for which Classifica gives nothing keep their current COD_TCE and are not counted.
    AtribuiCodigoTce(cdsCATEC, CodigoTce(cdsCATEC.text(QStringLiteral("CATEC")), sub->SUB));
    ++classificadas;
  }
  cdsCATEC.first();
  return classificadas;
}

void LimpaCodigoTce(ClientDataSet& cdsCATEC) {
  if (!cdsCATEC.isActive() || cdsCATEC.currentRow() < 0) return;
  if (cdsCATEC.state() != ClientDataSet::State::Edit) cdsCATEC.edit();
  // The null value is left unposted; GravaCategorias posts it before writing.
  cdsCATEC.setValue(kCOD_TCE, QVariant());
}

int GravaCategorias(fb::Connection& conexao, ClientDataSet& cdsCATEC) {
  if (!cdsCATEC.isActive()) return 0;
  // A pending edit, such as one left by LimpaCodigoTce, is posted first so that it is written too.
  if (cdsCATEC.state() == ClientDataSet::State::Edit) cdsCATEC.post();
  if (cdsCATEC.isEmpty()) return 0;
  const int fCodigo = cdsCATEC.fieldIndexOrThrow(kCOD_TCE);
  const int fElemento = cdsCATEC.fieldIndexOrThrow(kELEMENTO);
  const int fDesdobro = cdsCATEC.fieldIndexOrThrow(kDESDOBRO);
  // A transaction is started only when none is open. Either way, commit runs once every row is
  // written.
  const bool propria = !conexao.inTransaction();
  if (propria) conexao.startTransaction();
  try {
    fb::Query q(conexao, kGravaCodigo);
    // Every row is written, changed or not, and the loop reads rows by index without moving the
    // current row.
    for (int linha = 0; linha < cdsCATEC.recordCount(); ++linha) {
      const QString codigo = cdsCATEC.value(linha, fCodigo).toString();
      q.clearBindings();
      // Any code that CodigoTceVazio treats as empty, including the mask's blank value, is stored
      // as NULL.
      q.bind(0, CodigoTceVazio(codigo) ? QVariant() : QVariant(codigo));
      q.bind(1, cdsCATEC.value(linha, fElemento));
      q.bind(2, cdsCATEC.value(linha, fDesdobro));
      q.execute();
    }
    q.close();
    conexao.commit();
  } catch (...) {
    // On an error, mergeChangeLog is skipped, so the dataset keeps its edits for another attempt.
    if (conexao.inTransaction()) conexao.rollback();
    throw;
  }
  cdsCATEC.mergeChangeLog();
  return cdsCATEC.recordCount();
}

// ---- The pick list ----------------------------------------------------------------------

ClientDataSet::Filter FiltroListaCategorias(const QString& ELEMENTO, const QString& codigo,
                                            const QString& descricao) {
  // The element is normalised the same way as in TabelaSubelementosTce::chave. The description is
  // upper-cased once here instead of for every row.
  const QString elemento = ElementoDespesa(ELEMENTO.trimmed());
  const QString procurada = descricao.toUpper();
  return [elemento, codigo, procurada](const ClientDataSet::Record& r) {
    if (ElementoDespesa(r.text(kELEMENTO).trimmed()) != elemento) return false;
    // A typed code takes precedence over a typed description. It is compared with SUB as the table
    // stores it, so "00" selects "001" and "002".
    if (!codigo.isEmpty()) return r.text(QStringLiteral("SUB")).startsWith(codigo);
    if (!procurada.isEmpty()) return r.text(QStringLiteral("DESCRICAO")).toUpper().contains(procurada);
    return true;
  };
}

bool CarregaListaCategorias(const QString& pastaTabelas, ClientDataSet& cdsDados) {
  // The dataset is closed before loading, so a missing file leaves it closed instead of showing
  // the previous list.
  cdsDados.close();
  return CarregaTabelaTCE(pastaTabelas, TabelaTCE::SubelementoDespesa, cdsDados);
}
