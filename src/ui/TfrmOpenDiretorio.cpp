/*
 * A folder picker built on a QFileSystemModel tree that shows only drives and folders. Each change
 * of the tree's current item updates m_caminho (with a trailing separator) and the status line
 * through SelecaoMudou. Selecionar copies m_caminho into DiretorioSelecionado and accepts, Sair
 * clears it and rejects. The two folder buttons create a child of that folder or remove the
 * current empty folder. SelecionaPasta can set the starting folder before the dialog is shown.
 */
#include "ui/TfrmOpenDiretorio.h"

#include <QDir>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/Imagens.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

// A folder path as the status line shows it: native separators, one separator at the end.
QString comSeparador(const QString& caminho) {
  // On Windows "C:/Dados" becomes "C:\Dados\"; a path that already ends in either separator gets
  // none added.
  QString c = QDir::toNativeSeparators(caminho);
  if (!c.endsWith(u'\\') && !c.endsWith(u'/')) c += QDir::separator();
  return c;
}

QPushButton* botao(const QString& nome, const QString& texto, Imagens::Figura figura, QWidget* pai) {
  auto* b = new QPushButton(Imagens::Icone(figura), texto, pai);
  b->setObjectName(nome);
  return b;
}

}  // namespace

// Every folder of the tree with the module's folder picture, whatever the desktop's icon theme.
class TfrmOpenDiretorio::IconesPasta : public QFileIconProvider {
 public:
  // Both overloads return the same picture, so drives get it as well as folders.
  QIcon icon(IconType) const override { return m_pasta; }
  QIcon icon(const QFileInfo&) const override { return m_pasta; }

 private:
  QIcon m_pasta = Imagens::Icone(Imagens::Figura::Pasta);
};

TfrmOpenDiretorio::TfrmOpenDiretorio(IMensagens& mensagens, QWidget* parent)
    : QDialog(parent),
      m_mensagens(mensagens),
      m_icones(std::make_unique<IconesPasta>()),
      m_modelo(new QFileSystemModel(this)) {
  setObjectName(QStringLiteral("TfrmOpenDiretorio"));
  setWindowTitle(QStringLiteral("Selecione o Diretório"));
  resize(460, 520);

  // The model only borrows the provider; m_icones owns it, which is why the destructor tears the
  // model down first.
  m_modelo->setIconProvider(m_icones.get());
  // Folders and drives only, without files and without the . and .. entries.
  m_modelo->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  // An empty root path makes the model cover the whole file system, every drive on Windows.
  m_modelo->setRootPath(QString());

  m_arvore = new QTreeView(this);
  m_arvore->setObjectName(QStringLiteral("tvPastas"));
  m_arvore->setModel(m_modelo);
  // Columns after the name (size, type, date) are hidden so the tree shows names only.
  for (int coluna = 1; coluna < m_modelo->columnCount(); ++coluna) m_arvore->hideColumn(coluna);
  m_arvore->header()->hide();
  m_arvore->setAnimated(true);
  // Opens the tree down to the home folder without making it current, so m_caminho stays empty
  // until a folder is picked.
  MostraPasta(m_modelo->index(QDir::homePath()));

  auto* barra = new QStatusBar(this);
  barra->setSizeGripEnabled(false);
  m_status = new QLabel(barra);
  m_status->setObjectName(QStringLiteral("lblCaminho"));
  barra->addWidget(m_status, 1);

  m_btnNovaPasta = botao(QStringLiteral("btnNovaPasta"), QStringLiteral("Nova Pasta"),
                         Imagens::Figura::NovaPasta, this);
  m_btnDeletarPasta = botao(QStringLiteral("btnDeletarPasta"), QStringLiteral("Deletar Pasta"),
                            Imagens::Figura::DeletarPasta, this);
  m_btnSelecionar = botao(QStringLiteral("btnSelecionar"), QStringLiteral("Selecionar"),
                          Imagens::Figura::Selecionar, this);
  m_btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"), Imagens::Figura::Sair, this);
  m_btnSelecionar->setDefault(true);

  auto* botoes = new QHBoxLayout;
  botoes->addWidget(m_btnNovaPasta);
  botoes->addWidget(m_btnDeletarPasta);
  botoes->addStretch(1);
  botoes->addWidget(m_btnSelecionar);
  botoes->addWidget(m_btnSair);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  auto* titulo = new PainelTitulo(windowTitle(), this);
  titulo->setIcone(Imagens::Icone(Imagens::Figura::Pasta));
  layout->addWidget(titulo);
  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(10, 4, 10, 0);
  corpo->addWidget(m_arvore, 1);
  corpo->addWidget(barra);
  corpo->addLayout(botoes);
  layout->addLayout(corpo, 1);

  // SelecionaPasta also lands here, because setting the current index emits currentChanged.
  connect(m_arvore->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TfrmOpenDiretorio::SelecaoMudou);
  connect(m_btnSelecionar, &QPushButton::clicked, this, &TfrmOpenDiretorio::Selecionar);
  connect(m_btnSair, &QPushButton::clicked, this, &TfrmOpenDiretorio::Sair);
  connect(m_btnNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::NovaPasta);
  connect(m_btnDeletarPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::DeletarPasta);
}

TfrmOpenDiretorio::~TfrmOpenDiretorio() {
  // The model uses the pictures until it is gone.
  m_arvore->setModel(nullptr);
  // Deleted by hand because members such as m_icones are destroyed before the QDialog base deletes
  // its children; otherwise the model would outlive its icon provider.
  delete m_modelo;
}

void TfrmOpenDiretorio::SelecionaPasta(const QString& pasta) {
  // Native or forward separators and redundant parts are accepted: "C:\Dados\" is cleaned to
  // "C:/Dados" before the lookup. A path the model cannot resolve leaves the selection as it was.
  const QModelIndex indice = m_modelo->index(QDir::cleanPath(QDir::fromNativeSeparators(pasta)));
  if (!indice.isValid()) return;
  m_arvore->setCurrentIndex(indice);
  MostraPasta(indice);
}

void TfrmOpenDiretorio::MostraPasta(const QModelIndex& indice) {
  for (QModelIndex pai = indice.parent(); pai.isValid(); pai = pai.parent()) m_arvore->expand(pai);
  m_arvore->scrollTo(indice);
}

void TfrmOpenDiretorio::SelecaoMudou() {
  const QModelIndex atual = m_arvore->currentIndex();
  // With no current item, or one without a path, m_caminho and the status line become empty.
  const QString caminho = atual.isValid() ? m_modelo->filePath(atual) : QString();
  m_caminho = caminho.isEmpty() ? QString() : comSeparador(caminho);
  m_status->setText(m_caminho);
}

void TfrmOpenDiretorio::Selecionar() {
  // Refuses an empty path, the lone "\" and anything that is no longer a directory, such as a
  // folder removed outside the dialog.
  if (!m_caminho.isEmpty() && m_caminho != QLatin1String("\\") && QFileInfo(m_caminho).isDir()) {
    DiretorioSelecionado = m_caminho;
    accept();
    return;
  }
  Mensagem(kInvalido);
}

void TfrmOpenDiretorio::Sair() {
  DiretorioSelecionado.clear();
  reject();
}

void TfrmOpenDiretorio::NovaPasta() {
  // A new folder goes inside the selected one; without one there is no place for it.
  if (m_caminho.isEmpty() || !QFileInfo(m_caminho).isDir()) {
    Mensagem(kInvalido);
    return;
  }
  bool ok = false;
  const QString nome = QInputDialog::getText(this, QStringLiteral("Nova Pasta"),
                                             QStringLiteral("Digite o Nome:"), QLineEdit::Normal,
                                             QStringLiteral("Nova Pasta"), &ok);
  if (!ok) return;
  // m_caminho ends with a separator, so "C:\Dados\" and "Relatórios" give "C:\Dados\Relatórios";
  // an empty name gives m_caminho itself, which exists and is reported as such.
  const QString nova = m_caminho + nome;
  if (QFileInfo::exists(nova)) {
    Mensagem(QStringLiteral("Diretório Já Existe!"));
    return;
  }
  // mkpath also creates intermediate folders, so a name containing separators yields nested
  // folders.
  QDir().mkpath(nova);
  // Expanding the current item lets the model list the new folder under it.
  m_arvore->setExpanded(m_arvore->currentIndex(), true);
}

void TfrmOpenDiretorio::DeletarPasta() {
  if (m_caminho.isEmpty() || !QFileInfo(m_caminho).isDir()) {
    Mensagem(kInvalido);
    return;
  }
  // Only an empty folder can be removed; a folder with contents stays as it is. A removed folder
  // leaves its parent selected.
  const QModelIndex atual = m_arvore->currentIndex();
  // A failed removal shows no message; the checked m_caminho and the removed current index agree
  // because SelecaoMudou follows every change of the current item.
  if (m_modelo->rmdir(atual)) m_arvore->setCurrentIndex(atual.parent());
}

// Every notice of this dialog uses the application's caption and no icon.
void TfrmOpenDiretorio::Mensagem(const QString& texto) { MostraMensagem(m_mensagens, texto); }
