/*
 * Implements the shared window helpers: a table of at most five darkened backgrounds for nested
 * modal windows, starting programs and opening files, the help call, control tags kept as a
 * dynamic property, and the browse/edit switch of maintenance forms. MostraModal claims the first
 * free slot of g_fundos and runs a TFrmFundo that shows the dialog, and the slot frees itself when
 * that background is destroyed. BloqueiaCampos and LiberaCampos walk the form's widget tree
 * through ajustaControles. When the form sits in an MDI child window they then switch the main
 * window's commands through IJanelaComComandos.
 */
#include "ui/Janelas.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <array>
#include <memory>

#include "base/Configuracao.h"
#include "ui/Estilo.h"
#include "ui/TFrmFundo.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr int kMaximoFundos = 5;
// QPointer slots turn null by themselves when their background is deleted, and that is what frees
// a slot for the next call.
std::array<QPointer<TFrmFundo>, kMaximoFundos> g_fundos;

}  // namespace

int MostraModal(QDialog* janela) {
  // The search stops at the first null slot: with slots 0 and 1 taken, livre is 2 and the
  // background gets number 3.
  int livre = -1;
  for (int i = 0; i < kMaximoFundos && livre < 0; ++i)
    if (!g_fundos[i]) livre = i;
  if (livre < 0 || !janela) return 0;

  // The background's parent is the window active at the moment of the call, and its number is the
  // slot index plus one (1 to 5).
  std::unique_ptr<TFrmFundo> fundo(new TFrmFundo(livre + 1, janela, QApplication::activeWindow()));
  // The slot stays taken for the whole of exec, so a modal window opened from inside this one
  // finds the next slot.
  g_fundos[livre] = fundo.get();
  // When exec returns, the unique_ptr deletes the background, which nulls the slot before the
  // caller continues.
  const int resultado = fundo->exec();
  return resultado;
}

int FundosAbertos() {
  int n = 0;
  for (const auto& f : g_fundos)
    if (f) ++n;
  return n;
}

bool ExecutaPrograma(const QString& programa, const QStringList& argumentos) {
  QProcess processo;
  processo.setProgram(programa);
  processo.setArguments(argumentos);
#ifdef Q_OS_WIN
  processo.setCreateProcessArgumentsModifier(
      [](QProcess::CreateProcessArguments* a) { a->flags |= CREATE_NEW_CONSOLE; });
#endif
  // The non-static startDetached launches the configured program and arguments, so the process
  // outlives this QProcess object and no exit status is awaited.
  return processo.startDetached();
}

bool AbreNoSistema(const QString& arquivo) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
}

void AbreAjuda(const QString& topico, IMensagens& mensagens) {
  const QString arquivo = ArquivoNaPasta(PastaPrograma(), QStringLiteral("KEPO9.chm"));
  if (!QFileInfo::exists(arquivo)) {
    mensagens.Mostra(QStringLiteral("O Arquivo de Ajuda do KEPO 8.0 (KEPO9.chm), \r\nNão foi "
                                    "Encontrado, Faça uma Atualização do Item \"Arquivo de Ajuda "
                                    "do KEPO 8.0\"."),
                     QStringLiteral("Arquivo de Ajuda"), IconeMensagem::Aviso);
    return;
  }
#ifdef Q_OS_WIN
  // The topic is appended directly to the file path, e.g. "...\KEPO9.chm" plus
  // "::/IDH_Topic190.htm", as one argument of hh.exe.
  ExecutaPrograma(QStringLiteral("hh.exe"), {QDir::toNativeSeparators(arquivo) + topico});
#else
  Q_UNUSED(topico);
  AbreNoSistema(arquivo);
#endif
}

// Stored as the dynamic property "tag"; a widget that never received one yields an invalid
// variant, which toInt turns into 0.
void DefineTag(QWidget* controle, int tag) { controle->setProperty("tag", tag); }

int Tag(const QWidget* controle) { return controle->property("tag").toInt(); }

void MostraMensagem(IMensagens& mensagens, const QString& texto) {
  mensagens.Mostra(texto, kTituloAplicacao, IconeMensagem::Nenhum);
}

namespace {

bool ehBotaoConfirmaCancela(const QAbstractButton* b) {
  const QString nome = b->objectName().toUpper();
  // Names are compared upper-cased, and which names count depends on the button kind: a push
  // button named "bitOK" is treated like any other button.
  if (qobject_cast<const QToolButton*>(b))
    return nome == QLatin1String("BITOK") || nome == QLatin1String("BITCANCELAR") ||
           nome == QLatin1String("BTNPASTA2");
  return nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCELAR");
}

void pintaFundo(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, cor);
  w->setPalette(p);
}

// Browse state (edicao false) or edit state (edicao true) of the controls below `pai`.
void ajustaControles(QWidget* pai, bool edicao) {
  // The edit colour is taken from the application's active Base colour, so it follows the current
  // style.
  const QColor corEdicao = QApplication::palette().color(QPalette::Active, QPalette::Base);
  // Direct children only; deeper controls are reached by the recursion at the end of the loop,
  // once the kind checks have ruled them out.
  const auto filhos = pai->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : filhos) {
    // Child windows have a state of their own and are left out.
    if (w->isWindow()) continue;
    if (Tag(w) == kTagMantemEstado) continue;

    const bool entrada = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                         qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w);
    // Input controls are not descended into, so the line edit inside a spin box or combo box is
    // never handled as a separate control.
    if (entrada) {
      w->setEnabled(edicao);
      pintaFundo(w, edicao ? corEdicao : Estilo::kCinzaBloqueado);
      if (auto* data = qobject_cast<QDateTimeEdit*>(w)) data->setReadOnly(!edicao);
      if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->setReadOnly(!edicao);
      continue;
    }
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
      const bool confirmaCancela = ehBotaoConfirmaCancela(static_cast<QAbstractButton*>(w));
      // Example: in browse state (edicao false) a "Novo" button is enabled and "btnOK" disabled;
      // edit state swaps both.
      w->setEnabled(confirmaCancela ? edicao : !edicao);
      continue;
    }
    // The inner parts of composite controls are not the form's own controls.
    if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w) ||
        qobject_cast<QCalendarWidget*>(w) || qobject_cast<QMenu*>(w))
      continue;
    // Anything else, such as frames, group boxes and tab pages, is treated as a container, and its
    // children are adjusted the same way.
    ajustaControles(w, edicao);
  }
}

void ajustaForm(QWidget* form, bool edicao) {
  if (!form) return;
  ajustaControles(form, edicao);
  // Only a form inside an MDI child window touches the commands; form->window() is then the
  // top-level window, which dynamic_cast checks for the interface, and a stand-alone dialog leaves
  // them alone.
  if (qobject_cast<QMdiSubWindow*>(form->parentWidget()))
    if (auto* principal = dynamic_cast<IJanelaComComandos*>(form->window()))
      principal->HabilitaComandos(!edicao);
}

}  // namespace

void BloqueiaCampos(QWidget* form) { ajustaForm(form, false); }

void LiberaCampos(QWidget* form) { ajustaForm(form, true); }
