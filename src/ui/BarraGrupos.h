#pragma once
// The command bar of the main window: groups stacked top to bottom, each with a caption bar that
// folds and unfolds it and a column of flat buttons with a picture and a caption.

#include <QIcon>
#include <QList>
#include <QScrollArea>

class QPushButton;
class QToolButton;
class QVBoxLayout;

class GrupoBarra : public QWidget {
 public:
  GrupoBarra(const QString& legenda, QWidget* parent = nullptr);
  QString legenda() const;
  QPushButton* AdicionaBotao(const QString& legenda, const QIcon& icone, const QString& dica = {});
  const QList<QPushButton*>& botoes() const { return m_botoes; }
  QToolButton* cabecalho() const { return m_cabecalho; }
  bool aberto() const;
  void setAberto(bool aberto);

 private:
  QToolButton* m_cabecalho;
  QWidget* m_corpo;
  QVBoxLayout* m_layoutCorpo;
  QList<QPushButton*> m_botoes;
};

class BarraGrupos : public QScrollArea {
 public:
  explicit BarraGrupos(QWidget* parent = nullptr);
  GrupoBarra* AdicionaGrupo(const QString& legenda);
  const QList<GrupoBarra*>& grupos() const { return m_grupos; }

 private:
  QVBoxLayout* m_layout;
  QList<GrupoBarra*> m_grupos;
};
