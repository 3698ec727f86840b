#include "mapping/ui/TFListaOrc.h"

#include <QLineEdit>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>

#include "mapping/ListaReceitaOrcamentaria.h"
#include "base/Configuracao.h"
#include "ui/TfrmAppException.h"
#include "ui/Janelas.h"

namespace {

const QColor kCorSintetica(0, 128, 128);

// The selected row keeps the text colour of its cells (a synthetic account stays in its colour).
class TextoDaCelula : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const QVariant cor = indice.data(Qt::ForegroundRole);
    if (cor.canConvert<QColor>())
      opcao->palette.setColor(QPalette::HighlightedText, cor.value<QColor>());
  }
};

}  // namespace

TFListaOrc::TFListaOrc(IMensagens& mensagens, QWidget* parent)
    : ListaTribunal(mensagens, ColunasCodigoDescricao(), parent) {
  // The chart's descriptions are long (up to some ninety characters).
  resize(900, 520);
  modelo->setForeground([](const DataSetCell& c) {
    return ContaSintetica(c.record) ? kCorSintetica : QColor(Qt::black);
  });
  QFont negrito = grid->font();
  negrito.setBold(true);
  modelo->setFont([negrito](const DataSetCell& c) -> std::optional<QFont> {
    if (c.isCurrent && ContaSintetica(c.record)) return negrito;
    return std::nullopt;
  });
  grid->setItemDelegate(new TextoDaCelula(grid));
}

void TFListaOrc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  Pesquisa();
  // A dialog being shown then gives its focus box a tab focus, which selects the whole text;
  // the caret goes back to the end once that is done.
  if (cdsDados.isActive()) QMetaObject::invokeMethod(this, &TFListaOrc::ColocaFoco, Qt::QueuedConnection);
}

void TFListaOrc::Pesquisa() {
  try {
    if (!CarregaReceitaOrcamentaria(PastaSistema(QStringLiteral("TD")), cdsDados)) {
      MostraMensagem(m_mensagens, QString::fromUtf8("Erro, Arquivo não Encontrado!"));
      return;
    }
  } catch (...) {
    TfrmAppException(m_mensagens).AppException(this, std::current_exception());
    return;
  }
  cdsDados.setFilter(PesquisaReceitaOrcamentaria(edCodigo->text(), edDescricao->text()).filtro());
  ColocaFoco();
}

void TFListaOrc::ColocaFoco() {
  if (FocoNaDescricao(edCodigo->text())) {
    edDescricao->setFocus();
  } else {
    edCodigo->setFocus();
    edCodigo->end(false);
  }
}

void TFListaOrc::done(int resultado) {
  if (EscolhaSintetica(cdsDados)) {
    MostraMensagem(m_mensagens, QString::fromUtf8("Conta Sintética não pode ser Relacionada!"));
    return;
  }
  ListaTribunal::done(resultado);
}
