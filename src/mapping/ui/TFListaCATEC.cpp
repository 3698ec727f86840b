/*
 * Sub-element lookup for one expense element. The column set puts the "Desdobro" title in bold,
 * and every edit of the code box searches again. Showing the list loads the category table, limits
 * it to ELEMENTO and makes the row of DESDOBRO current.
 */
#include "mapping/ui/TFListaCATEC.h"

#include <QLineEdit>
#include <QShowEvent>

#include "mapping/RelacionamentoCategorias.h"
#include "base/Configuracao.h"
#include "base/TabelasTCE.h"

namespace {

QVector<DataSetColumn> colunas(const QFont& base) {
  QFont negrito = base;
  negrito.setBold(true);
  DataSetColumn sub(QStringLiteral("SUB"), QStringLiteral("Desdobro"), 80, true);
  sub.titleFont = negrito;
  return {{QStringLiteral("ELEMENTO"), QStringLiteral(" Elemento"), 80, true},
          sub,
          {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 480, true}};
}

}  // namespace

TFListaCATEC::TFListaCATEC(IMensagens& mensagens, QWidget* parent)
    : ListaTribunal(mensagens, colunas(parent ? parent->font() : QFont()), parent) {
  connect(edCodigo, &QLineEdit::textChanged, this, &TFListaCATEC::Pesquisa);
}

void TFListaCATEC::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (!CarregaListaCategorias(PastaSistema(QStringLiteral("TD")), cdsDados)) {
    AvisaArquivoNaoEncontrado(m_mensagens);
    return;
  }
  // The first filter uses only the element, with empty search texts; the code box narrows it
  // further only when it already holds text.
  cdsDados.setFilter(FiltroListaCategorias(ELEMENTO, QString(), QString()));
  if (!edCodigo->text().isEmpty()) Pesquisa();
  // SUB is located with a leading "0": a DESDOBRO of "12" looks for SUB "012".
  if (!DESDOBRO.isEmpty())
    cdsDados.locate({QStringLiteral("SUB")}, {QStringLiteral("0") + DESDOBRO});
}

void TFListaCATEC::Pesquisa() {
  // Before the category table is loaded, a search does nothing.
  if (!cdsDados.isActive()) return;
  cdsDados.setFilter(FiltroListaCategorias(ELEMENTO, edCodigo->text(), edDescricao->text()));
}
