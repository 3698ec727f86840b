#pragma once
// An export front end for tests: records what the run reports, and can press "Cancelar" at a
// chosen moment.

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <functional>

#include "export/ExportacaoSagres.h"

namespace testsupport {

class FrenteGravada : public IFrenteExportacao {
 public:
  void StatusLimpo() override { eventos << QStringLiteral("status limpo"); }
  void StatusAdicionado(const LinhaStatus& l) override { eventos << QStringLiteral("status+ ") + l.ARQ; }
  void StatusAlterado(int, const LinhaStatus& l) override {
    eventos << QStringLiteral("status ") + l.ARQ + u' ' + QString::number(int(l.estado));
  }
  void ErroAdicionado(const EntradaErro& e, int percentual) override {
    eventos << QStringLiteral("erro ") + e.TIPO;
    ultimoPercentual = percentual;
  }
  void Legenda(const QString& t) override {
    if (!t.isEmpty()) legendas << t;
  }
  // The lines of every file as it was completed (a rejected file is removed right after).
  void ArquivoGravado(const QString& caminho, int) override {
    QFile f(caminho);
    QStringList linhas;
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty()) linhas << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    gravados.insert(QFileInfo(caminho).fileName(), linhas);
  }
  void ProgressoParte(int posicao, int maximo) override {
    parte = posicao;
    totalParte = maximo;
    if (aoProgredir) aoProgredir(posicao, maximo);
  }
  void ProgressoTodos(int posicao, int maximo) override {
    todos = posicao;
    totalTodos = maximo;
  }
  void Respira() override {
    ++respiros;
    if (aoRespirar) aoRespirar();
  }
  void Foco(CampoFoco c) override { foco = c; }
  void MostraVerificacao(const QStringList& memo) override { verificacao = memo; }
  void ImprimirErrosVisivel(bool v) override { imprimirErros = v; }
  void Aguarde(bool visivel, const QString& texto) override {
    eventos << (visivel ? QStringLiteral("aguarde ") + texto : QStringLiteral("aguarde fim"));
  }

  QStringList eventos, legendas, verificacao;
  QHash<QString, QStringList> gravados;  // file name -> its lines (Latin-1 view of the bytes)
  int parte = 0, totalParte = 0, todos = 0, totalTodos = 0, respiros = 0;
  int ultimoPercentual = -1;
  CampoFoco foco = CampoFoco::Nenhum;
  bool imprimirErros = false;
  std::function<void()> aoRespirar;
  // Called at each record of the file being written (a rejected file can be read before it goes).
  std::function<void(int posicao, int maximo)> aoProgredir;
};

}  // namespace testsupport
