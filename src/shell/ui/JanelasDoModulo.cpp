/*
 * Maps each window class name to a factory, held in one static hash built on first use.
 * FabricaDaJanela returns an empty std::function for a class that is not registered, and the main
 * window reads that as "command unavailable". Two templates cover the two usual constructor
 * shapes. TFM9 and TDestravarRegistros use lambdas because they need the command's page and title,
 * or only the connection.
 */
#include "shell/ui/JanelasDoModulo.h"

#include <QHash>

#include "export/ui/TDestravarRegistros.h"
#include "export/ui/TfrmGeraArquivoTXT.h"
#include "mapping/ui/TFM9.h"
#include "mapping/ui/TFSagreEntidade.h"
#include "mapping/ui/TFSagresUnidade.h"
#include "mapping/ui/TFrmAgPoliticoOrdenador.h"
#include "mapping/ui/TFrmRelacionarCATEC.h"
#include "mapping/ui/TFrmRelacionarFonte.h"
#include "mapping/ui/TFrmRelacionarPrograma.h"
#include "mapping/ui/TFrmTipoFolha.h"
#include "mapping/ui/TfrmAcerto.h"
#include "mapping/ui/TfrmContaCorrentePI.h"
#include "reports/ui/TfrmAnexosTCE.h"
#include "base/Tdm.h"
#include "ui/TfrmCaminhoNotas.h"
#include "ui/PainelTitulo.h"

namespace {

// For windows whose constructor takes only the message boxes and the owner.
template <class Janela>
QWidget* Cria(const ContextoJanela& c) {
  return new Janela(c.mensagens, c.dono);
}

// A window that works on the data module's connection and datasets.
template <class Janela>
QWidget* CriaComDados(const ContextoJanela& c) {
  return new Janela(c.dm, c.mensagens, c.dono);
}

// Keys must match ComandoPrincipal::janela exactly, since QString comparison is case-sensitive.
const QHash<QString, FabricaJanela>& registro() {
  static const QHash<QString, FabricaJanela> janelas = {
      {QStringLiteral("TfrmCaminhoNotas"), Cria<TfrmCaminhoNotas>},
      {QStringLiteral("TfrmAnexosTCE"), CriaComDados<TfrmAnexosTCE>},
      {QStringLiteral("TfrmGeraArquivoTXT"), CriaComDados<TfrmGeraArquivoTXT>},
      {QStringLiteral("TFSagreEntidade"), CriaComDados<TFSagreEntidade>},
      {QStringLiteral("TFSagresUnidade"), CriaComDados<TFSagresUnidade>},
      {QStringLiteral("TFrmAgPoliticoOrdenador"), CriaComDados<TFrmAgPoliticoOrdenador>},
      {QStringLiteral("TFrmTipoFolha"), CriaComDados<TFrmTipoFolha>},
      {QStringLiteral("TFrmRelacionarCATEC"), CriaComDados<TFrmRelacionarCATEC>},
      {QStringLiteral("TFrmRelacionarFonte"), CriaComDados<TFrmRelacionarFonte>},
      {QStringLiteral("TFrmRelacionarPrograma"), CriaComDados<TFrmRelacionarPrograma>},
      {QStringLiteral("TfrmAcerto"), CriaComDados<TfrmAcerto>},
      {QStringLiteral("TfrmContaCorrentePI"), CriaComDados<TfrmContaCorrentePI>},
      {QStringLiteral("TFM9"),
       [](const ContextoJanela& c) -> QWidget* {
         // The page the command names; the title panel it sets.
         const std::optional<PaginaTabelas> pagina = PaginaDaLegenda(c.comando.pagina);
         // A page caption that PaginaDaLegenda does not recognise yields no window at all.
         if (!pagina) return nullptr;
         auto* janela = new TFM9(c.dm, c.mensagens, *pagina, c.dono);
         // The title from the command is applied after construction, through the window's painel.
         janela->painel->setTitulo(c.comando.titulo);
         return janela;
       }},
      {QStringLiteral("TDestravarRegistros"),
       [](const ContextoJanela& c) -> QWidget* {
         // This window receives only the data module's connection, not the whole module.
         return new TDestravarRegistros(c.dm.Conexao, c.mensagens, c.dono);
       }},
  };
  return janelas;
}

}  // namespace

// QHash::value returns a default-constructed, empty function when the class is absent.
FabricaJanela FabricaDaJanela(const QString& classe) { return registro().value(classe); }
