/*
 * Builds the editor-path dialog and ties it to the parameter INI file. Each time the program shows
 * the dialog, the field is reloaded from the stored value. The folder button fills the field from
 * a file picker, and Salvar writes the field back and confirms with a message.
 */
#include "ui/TfrmCaminhoNotas.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "ui/Imagens.h"
#include "ui/Janelas.h"
#include "ui/MensagensQt.h"
#include "ui/PainelTitulo.h"

namespace {

const QString kTitulo =
    QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");
const QString kSecao = QStringLiteral("PCEPB");
const QString kChave = QStringLiteral("BLOCO_NOTAS");

#ifdef Q_OS_WIN
// The example appears in the explanation text; the filter limits the picker to .exe files on
// Windows and to any file elsewhere.
const QString kExemplo = QStringLiteral("C:\\windows\\notepad.exe");
const QString kFiltro = QStringLiteral("Aplicativos (*.exe)");
#else
const QString kExemplo = QStringLiteral("/usr/bin/gedit");
const QString kFiltro = QStringLiteral("Aplicativos (*)");
#endif

}  // namespace

TfrmCaminhoNotas::TfrmCaminhoNotas(IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_mensagens(mensagens) {
  setObjectName(QStringLiteral("TfrmCaminhoNotas"));
  setWindowTitle(kTitulo);
  setMinimumWidth(700);

  auto* layout = new QVBoxLayout(this);
  // No top or side margin, so the title band spans the whole width; the body gets its own margins.
  layout->setContentsMargins(0, 0, 0, 12);
  auto* titulo = new PainelTitulo(kTitulo, this);
  titulo->setIcone(Imagens::Icone(Imagens::Figura::Utilitarios));
  layout->addWidget(titulo);

  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(16, 8, 16, 0);
  corpo->setSpacing(12);
  // The text uses \r as line break and goes through TextoParaTela, which turns each \r into a line
  // feed: one break, then an empty line before the example path.
  auto* explicacao = new QLabel(
      MensagensQt::TextoParaTela(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo "
                                      "do Arquivo Gerado,\rpara visualizar o arquivo basta dar um "
                                      "duplo clique no arquivo desejado\r\rEx: ") +
                       kExemplo),
      this);
  explicacao->setObjectName(QStringLiteral("lblExplicacao"));
  explicacao->setWordWrap(true);
  corpo->addWidget(explicacao);

  auto* grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
  auto* linha = new QHBoxLayout(grupo);
  m_edCaminho = new QLineEdit(grupo);
  m_edCaminho->setObjectName(QStringLiteral("edCaminho"));
  linha->addWidget(m_edCaminho, 1);
  m_btnPasta = new QToolButton(grupo);
  m_btnPasta->setObjectName(QStringLiteral("btnPasta"));
  m_btnPasta->setIcon(Imagens::Icone(Imagens::Figura::Pasta));
  m_btnPasta->setToolTip(QStringLiteral("Procurar o aplicativo"));
  linha->addWidget(m_btnPasta);
  corpo->addWidget(grupo);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  m_btnSalvar = new QPushButton(Imagens::Icone(Imagens::Figura::Salvar), QStringLiteral("&Salvar"), this);
  m_btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  // Default button, so Enter in the path field saves.
  m_btnSalvar->setDefault(true);
  botoes->addWidget(m_btnSalvar);
  corpo->addLayout(botoes);
  layout->addLayout(corpo);

  connect(m_btnPasta, &QToolButton::clicked, this, &TfrmCaminhoNotas::Procura);
  connect(m_btnSalvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::Salva);
}

void TfrmCaminhoNotas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows triggered by the program reload the value, not a restore from minimised; any
  // unsaved typing is then replaced by the stored path.
  if (!event->spontaneous())
    m_edCaminho->setText(IniFile(ArquivoTcepbParam()).readString(kSecao, kChave));
}

void TfrmCaminhoNotas::Procura() {
  // The picker starts at the current text; a cancelled picker returns an empty string and the
  // field is left as it was.
  const QString arquivo = QFileDialog::getOpenFileName(this, kTitulo, m_edCaminho->text(), kFiltro);
  if (!arquivo.isEmpty()) m_edCaminho->setText(QDir::toNativeSeparators(arquivo));
}

void TfrmCaminhoNotas::Salva() {
  // The text is written as it stands, even when empty, and the dialog is not closed afterwards.
  IniFile(ArquivoTcepbParam()).writeString(kSecao, kChave, m_edCaminho->text());
  MostraMensagem(m_mensagens, QStringLiteral("Parâmetro Salvo Com Sucesso!"));
}
