#include "shell/ui/JanelasDoModulo.h"

#include <QHash>

#include "export/TDestravarRegistros.h"
#include "export/TfrmGeraArquivoTXT.h"
#include "mapping/TFM9.h"
#include "mapping/TFSagreEntidade.h"
#include "mapping/TFSagresUnidade.h"
#include "mapping/TFrmAgPoliticoOrdenador.h"
#include "mapping/TFrmRelacionarCATEC.h"
#include "mapping/TFrmRelacionarFonte.h"
#include "mapping/TFrmRelacionarPrograma.h"
#include "mapping/TFrmTipoFolha.h"
#include "mapping/TfrmAcerto.h"
#include "mapping/TfrmContaCorrentePI.h"
#include "reports/TfrmAnexosTCE.h"
#include "shell/Tdm.h"
#include "shell/TfrmCaminhoNotas.h"
#include "ui/PainelTitulo.h"

namespace {

template <class Janela>
QWidget* Cria(const ContextoJanela& c) {
  return new Janela(c.mensagens, c.dono);
}

// A window that works on the data module's connection and datasets.
template <class Janela>
QWidget* CriaComDados(const ContextoJanela& c) {
  return new Janela(c.dm, c.mensagens, c.dono);
}

const QHash<QString, FabricaJanela>& registro() {
  static const QHash<QString, FabricaJanela> janelas = {
      {QStringLiteral("TfrmCaminhoNotas"), Cria<TfrmCaminhoNotas>},
      {QStringLiteral("TfrmAnexosTCE"), Cria<TfrmAnexosTCE>},
      {QStringLiteral("TfrmGeraArquivoTXT"), Cria<TfrmGeraArquivoTXT>},
      {QStringLiteral("TFSagreEntidade"), Cria<TFSagreEntidade>},
      {QStringLiteral("TFSagresUnidade"), Cria<TFSagresUnidade>},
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
         if (!pagina) return nullptr;
         auto* janela = new TFM9(c.dm, c.mensagens, *pagina, c.dono);
         janela->painel->setTitulo(c.comando.titulo);
         return janela;
       }},
      {QStringLiteral("TDestravarRegistros"),
       [](const ContextoJanela& c) -> QWidget* {
         return new TDestravarRegistros(c.dm.Conexao, c.mensagens, c.dono);
       }},
  };
  return janelas;
}

}  // namespace

FabricaJanela FabricaDaJanela(const QString& classe) { return registro().value(classe); }
