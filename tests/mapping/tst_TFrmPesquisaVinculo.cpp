// The account-link tree on the offscreen platform, over a throw-away installation.
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFrmPesquisaVinculo.h"

namespace {

// Builds a QString from UTF-8 bytes, so accented literals such as "Vínculos" compare as written.
QString u(const char* s) { return QString::fromUtf8(s); }

// Flattens the tree in display order: each group's text, then its children with two leading
// spaces. One list comparison checks both structure and labels. Only two levels are read.
QStringList textos(const QTreeWidget* t) {
  QStringList l;
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* g = t->topLevelItem(i);
    l << g->text(0);
    for (int j = 0; j < g->childCount(); ++j) l << u("  ") + g->child(j)->text(0);
  }
  return l;
}

}  // namespace

// Each slot opens the tree over a new installation from relacionamento_codigos.sql. cleanup
// destroys the window before the installation.
class TestTFrmPesquisaVinculo : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TFrmPesquisaVinculo> w;

 private slots:
  void init() {
    amb = std::make_unique<AmbienteMapeamento>(u("relacionamento_codigos.sql"));
    w = std::make_unique<TFrmPesquisaVinculo>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  void cleanup() {
    w.reset();
    amb.reset();
  }

  // With "only used" checked, groups 01 and 02 are shown and the first is expanded. Unchecking
  // reloads the tree with three groups. Group 03 has an empty description and a child labelled
  // "SEM GRUPO".
  void arvoreDosVinculosUsadosEDeTodos() {
    QCOMPARE(w->windowTitle(), u("Pesquisa de Vínculos"));
    QVERIFY(w->chkSoUsados->isChecked());
    QCOMPARE(textos(w->arvore), (QStringList{u("01   RECURSOS ORDINARIOS"), u("  01 001   PROPRIOS"),
                                             u("  01 002   FUNDEB"), u("02   SAUDE"),
                                             u("  02 002   CONVENIO")}));
    QVERIFY(w->arvore->topLevelItem(0)->isExpanded());
    w->chkSoUsados->setChecked(false);
    QCOMPARE(w->arvore->topLevelItemCount(), 3);
    QCOMPARE(w->arvore->topLevelItem(2)->text(0), u("03   "));
    QCOMPARE(w->arvore->topLevelItem(2)->child(0)->text(0), u("03 001   SEM GRUPO"));
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  void escolhaDoVinculo() {
    // A click on a group selects its first link.
    QTreeWidgetItem* saude = w->arvore->topLevelItem(1);
    // Clicking a group moves the current item to its first child. vingrupo and vincodigo then read
    // that link.
    QTest::mouseClick(w->arvore->viewport(), Qt::LeftButton, {}, w->arvore->visualItemRect(saude).center());
    QCOMPARE(w->arvore->currentItem(), saude->child(0));
    QCOMPARE(w->vingrupo(), u("02"));
    QCOMPARE(w->vincodigo(), u("002"));
    // Another link; Enter presses "Ok".
    w->arvore->setCurrentItem(w->arvore->topLevelItem(0)->child(1));
    QCOMPARE(w->vingrupo(), u("01"));
    QCOMPARE(w->vincodigo(), u("002"));
    QTest::keyClick(w->arvore, Qt::Key_Return);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    // A double click on a group: its first link, and "Ok".
    w->setResult(0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QPoint grupo = w->arvore->visualItemRect(w->arvore->topLevelItem(0)).center();
    QTest::mouseClick(w->arvore->viewport(), Qt::LeftButton, {}, grupo);
    QTest::mouseDClick(w->arvore->viewport(), Qt::LeftButton, {}, grupo);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->vincodigo(), u("001"));
    // Nothing selected: the notice.
    w->arvore->clearSelection();
    QCOMPARE(amb->textos(), QStringList{u("Clique duas vezes sobre o grupo e escolha o vínculo!")});
  }
};

QTEST_MAIN(TestTFrmPesquisaVinculo)
#include "tst_TFrmPesquisaVinculo.moc"
