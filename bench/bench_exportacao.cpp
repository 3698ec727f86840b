// The monthly send of a demo installation at the scale of a large municipality: the budget-change
// files and the commitment files of March for the executive, run in this process as the window
// runs them. Reports the lines written, the statements prepared for them (the same at any scale:
// nothing is asked of the server per record) and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "demo/InstalacaoDemo.h"
#include "export/ExportacaoSagres.h"
#include "shell/Configuracao.h"
#include "shell/Tdm.h"
#include "support/FrenteGravada.h"
#include "support/MensagensGravadas.h"

namespace {

// The demo is built once for all benchmarks.
const ResultadoDemo& demo() {
  static QTemporaryDir tmp;
  static const ResultadoDemo r = [] {
    OpcoesDemo o;
    o.pasta = tmp.path() + QStringLiteral("/demo/");
    o.pastaScripts = QStringLiteral(TCEPB_DB_DIR);
    o.escala = qEnvironmentVariableIsSet("TCEPB_BENCH_ESCALA") ? qEnvironmentVariableIntValue("TCEPB_BENCH_ESCALA") : 50;
    return ConstroiDemo(o);
  }();
  return r;
}

void ArquivosDeMarco(benchmark::State& state, const QList<int>& itens) {
  const ResultadoDemo& r = demo();
  DefinePastaPrograma(r.pasta);
  testsupport::MensagensGravadas msg;
  testsupport::FrenteGravada frente;
  Tdm dm(msg);
  ExportacaoSagres run(dm, msg, frente);
  run.Abre();
  run.selecao.caminho = r.pastaSaida.endsWith(u'/') ? r.pastaSaida : r.pastaSaida + u'/';
  run.selecao.empresa = QString::number(r.entidade);
  run.selecao.unidade = QString::number(r.unidadeGestora);
  qint64 linhas = 0;
  quint64 comandos = 0;
  for (auto _ : state) {
    const quint64 antes = dm.Conexao.statementsPrepared();
    run.EscolheMes(3);
    run.DesmarcarTodos();
    for (int i : itens) run.Marca(i, true);
    if (run.GeraArquivos() != ResultadoExportacao::Sucesso) {
      state.SkipWithError("a remessa de março não foi gerada com sucesso");
      break;
    }
    comandos = dm.Conexao.statementsPrepared() - antes;
    linhas = 0;
    for (const LinhaStatus& l : run.Status()) linhas += l.linhas.toLongLong();
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["linhas"] = double(linhas);
  state.counters["comandos"] = double(comandos);
  state.counters["pico_MB"] = double(uso.ru_maxrss) / 1024.0;
  DefinePastaPrograma({});
}

}  // namespace

// Items 4, 9, 10 and 11: appropriations, forecast revenue, budget changes and decrees.
BENCHMARK_CAPTURE(ArquivosDeMarco, orcamento, QList<int>{3, 8, 9, 10})->Unit(benchmark::kMillisecond);
// Items 12, 13, 36 and 37: commitments, annulments and their relations to works and biddings.
BENCHMARK_CAPTURE(ArquivosDeMarco, empenhos, QList<int>{11, 12, 35, 36})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
