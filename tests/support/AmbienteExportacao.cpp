/*
 * Builds a complete export setup for one test and reads back what the export produced. The
 * constructor creates an installation whose year database runs kepo.sql, then the
 * minimal-municipality fixture, then the caller's SQL. It can add the sub-element table, then
 * chains the data module, the export run and the choice screen onto the recorded message box and
 * front end, and points the run at a "saida/" folder. `gera` picks a month and files and runs the
 * export. `linhas`, `estado` and `textosDasMensagens` inspect the results afterwards.
 */
#include "support/AmbienteExportacao.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "support/TestDatabase.h"

namespace testsupport {

AmbienteExportacao::AmbienteExportacao(const QString& sqlExtra, bool comSubelementos) {
  Instalacao::Opcoes o;
  o.scripts = {QStringLiteral("kepo.sql")};
  o.fixture = readFixture(QStringLiteral("municipio_minimo.sql")) + sqlExtra;
  inst = std::make_unique<Instalacao>(o);
  // The sub-element table is written before the data module and the run are built, so it is
  // already on disk when they start.
  if (comSubelementos) inst->gravaSubelementos();
  dm = std::make_unique<Tdm>(msg);
  run = std::make_unique<ExportacaoSagres>(*dm, msg, frente);
  escolha = std::make_unique<EscolhaExportacao>(*run);
  escolha->Abre();
  saida = inst->pasta() + QStringLiteral("saida/");
  QDir().mkpath(saida);
  run->selecao.caminho = saida;
  run->selecao.empresa = QStringLiteral("1");
  run->selecao.unidade = QStringLiteral("201001");
}

ResultadoExportacao AmbienteExportacao::gera(int mes, const QList<Arquivo>& arquivos) {
  escolha->EscolheMes(mes);
  if (!arquivos.isEmpty()) {
    escolha->DesmarcarTodos();
    // Every box is unchecked first, so only the listed files are exported and not the pre-selected
    // ones.
    for (Arquivo a : arquivos) escolha->Marca(a, true);
  }
  return run->GeraArquivos();
}

QStringList AmbienteExportacao::linhas(const QString& arquivo) const {
  QFile f(saida + arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sem arquivo>")};
  const QByteArray bytes = f.readAll();
  // A non-fatal expectation: a file without a final CR LF is reported but still returned.
  EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << arquivo.toStdString();
  QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  // Splitting "a\r\nb\r\n" gives "a", "b" and "". This drops that trailing empty element, and an
  // empty file gives an empty list.
  l.removeLast();
  return l;
}

std::optional<EstadoArquivo> AmbienteExportacao::estado(const QString& arquivo) const {
  // A suffix match on the status row's path; the first matching row wins.
  for (const auto& s : run->Status())
    if (s.ARQ.endsWith(arquivo)) return s.estado;
  return std::nullopt;
}

QStringList AmbienteExportacao::textosDasMensagens() const {
  QStringList t;
  for (const auto& m : msg.mensagens) t << m.texto;
  return t;
}

}  // namespace testsupport
