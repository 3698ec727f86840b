/*
 * Loads the court's revenue chart and decides what its search shows and which row may be chosen.
 * The loader fills the dataset and checks its three fields. The search class turns the two boxes
 * into a code prefix and a contained-text test, and filtro wraps a copy of it for the dataset.
 * ContaSintetica and EscolhaSintetica mark the synthetic rows.
 */
#include "mapping/ListaReceitaOrcamentaria.h"

#include "formato/FormataCampos.h"
#include "base/TabelasTCE.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kEscriturada = QStringLiteral("ESCRITURADA");

}  // namespace

bool CarregaReceitaOrcamentaria(const QString& pastaTabelas, ClientDataSet& cds) {
  try {
    if (!CarregaTabelaTCE(pastaTabelas, TabelaTCE::ReceitaOrcamentaria, cds)) {
      cds.close();
      return false;
    }
    // fieldIndexOrThrow throws on a missing field; the catch then closes cds.
    for (const QString& campo : {kCodigo, kDescricao, kEscriturada}) cds.fieldIndexOrThrow(campo);
  } catch (...) {
    cds.close();
    throw;
  }
  return true;
}

PesquisaReceitaOrcamentaria::PesquisaReceitaOrcamentaria(const QString& codigo,
                                                         const QString& descricao) {
  const bool semDescricao = Apara(descricao).isEmpty();
  if (!codigo.isEmpty() && semDescricao) {
    m_ativa = true;
    m_inicioCodigo = codigo;
    // Code "9" with an empty description box sets m_comDescricao, but the trimmed text is empty,
    // so every description passes.
    m_comDescricao = codigo == u"9";
  } else if (!semDescricao) {
    m_ativa = true;
    m_inicioCodigo = codigo;
    m_comDescricao = true;
  }
  if (m_comDescricao) m_trechoDescricao = MaiusculasAnsi(descricao);
}

bool PesquisaReceitaOrcamentaria::aceita(const QString& codigo, const QString& descricao) const {
  if (!m_ativa) return true;
  if (!m_inicioCodigo.isEmpty() && !codigo.startsWith(m_inicioCodigo)) return false;
  // An empty text accepts every description.
  return !m_comDescricao || m_trechoDescricao.isEmpty() ||
         MaiusculasAnsi(descricao).contains(m_trechoDescricao);
}

ClientDataSet::Filter PesquisaReceitaOrcamentaria::filtro() const {
  if (!m_ativa) return {};
  // The lambda holds a copy, so the filter stays valid after this object is gone.
  return [pesquisa = *this](const ClientDataSet::Record& r) {
    return pesquisa.aceita(r.text(kCodigo), r.text(kDescricao));
  };
}

bool FocoNaDescricao(const QString& codigo) { return codigo == u"9"; }

bool ContaSintetica(const ClientDataSet::Record& linha) { return linha.text(kEscriturada) == u"N"; }

bool EscolhaSintetica(const ClientDataSet& cds) {
  // A negative current row means the list has no row.
  if (!cds.isActive() || cds.currentRow() < 0) return false;
  return ContaSintetica(cds.record(cds.currentRow()));
}
