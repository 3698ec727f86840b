/*
 * Court-code lookup list whose table is chosen by LISTA. Showing the list opens that table into
 * cdsDados and filters it with the boxes; later searches only refilter the loaded rows.
 */
#include "mapping/ui/TFLista.h"

#include <QLineEdit>
#include <QShowEvent>

#include "mapping/RelacionamentoCodigos.h"
#include "base/Configuracao.h"
#include "base/TabelasTCE.h"
#include "ui/TfrmAppException.h"

TFLista::TFLista(IMensagens& mensagens, QWidget* parent)
    : ListaTribunal(mensagens,
                    {{QStringLiteral("CODIGO"), QStringLiteral(" Código"), 110, true},
                     {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), 520, true}},
                    parent) {}

void TFLista::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, one coming from the window system, does not reload the table; only a show
  // requested by the program does.
  if (event->spontaneous()) return;
  try {
    // A table reported as not found leaves the list without a search. An exception goes to the
    // application error window and also stops before Pesquisa.
    if (AbreTabelaDaLista(PastaSistema(QStringLiteral("TD")), LISTA, cdsDados, m_mensagens) ==
        SituacaoTabelaTCE::NaoEncontrada)
      return;
  } catch (...) {
    TfrmAppException(m_mensagens).AppException(this, std::current_exception());
    return;
  }
  Pesquisa();
}

void TFLista::Pesquisa() {
  // Before a successful load there is nothing to filter.
  if (!cdsDados.isActive()) return;
  cdsDados.setFilter(FiltroListaCodigos(LISTA, edCodigo->text(), edDescricao->text()));
}
