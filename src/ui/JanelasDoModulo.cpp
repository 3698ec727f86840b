/*
 * Maps a form's class name to a function that builds that form with the context's message handler
 * and owner; FabricaDaJanela looks names up in this table.
 */
#include "ui/JanelasDoModulo.h"

#include <QHash>

#include "shell/TfrmCaminhoNotas.h"

namespace {

template <class Janela>
QWidget* Cria(const ContextoJanela& c) {
  return new Janela(c.mensagens, c.dono);
}

const QHash<QString, FabricaJanela>& registro() {
  static const QHash<QString, FabricaJanela> janelas = {
      {QStringLiteral("TfrmCaminhoNotas"), Cria<TfrmCaminhoNotas>},
  };
  return janelas;
}

}  // namespace

// An unregistered name gives a default-constructed FabricaJanela, as QHash::value returns.
FabricaJanela FabricaDaJanela(const QString& classe) { return registro().value(classe); }
