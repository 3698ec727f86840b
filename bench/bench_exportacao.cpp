// The monthly send of a demo installation at the scale of a large municipality: the budget-change
// files, the commitment files, the liquidation, payment and withholding files and the journal
// files of March for the executive, run in this process as the window runs them. Reports the lines written, the
// statements prepared for them (the same at any scale: nothing is asked of the server per
// record), the time of the run split into its three parts
// (the checks before the send, the files, the journal lock after them) and the memory of the send
// alone: the demo is built by the tcepb-demo program in a process of its own, and the peak is
// taken from the start of each send.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "export/EscolhaExportacao.h"
#include "export/ExportacaoSagres.h"
#include "layouts/accounting/NumeracaoDiario.h"
#include "platform/Firebird.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "support/FrenteGravada.h"
#include "support/MensagensGravadas.h"

namespace {

struct Demo {
  QString pasta, saida;
};

// The demo is built once for all benchmarks, by the program a user runs.
const Demo& demo() {
  static QTemporaryDir tmp;
  static const Demo d = [] {
    Demo r;
    r.pasta = tmp.path() + QStringLiteral("/demo/");
    r.saida = r.pasta + QStringLiteral("SAGRES/");
    const QString escala = qEnvironmentVariableIsSet("TCEPB_BENCH_ESCALA")
                               ? qEnvironmentVariable("TCEPB_BENCH_ESCALA")
                               : QStringLiteral("50");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-demo"), {r.pasta, QStringLiteral("--escala"), escala});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
      qFatal("tcepb-demo falhou: %s", p.readAllStandardOutput().constData());
    return r;
  }();
  return d;
}

// Memory of this process from /proc (kB): the peak since the last reset, and the current size.
qint64 campoStatus(const char* nome) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : f.readAll().split('\n'))
    if (linha.startsWith(nome)) return linha.mid(int(qstrlen(nome))).trimmed().split(' ').value(0).toLongLong();
  return -1;
}
// Starts a new peak (Linux: "5" in clear_refs resets the peak resident size to the current one).
bool reiniciaPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// A front end that notes when the parts of the run begin and end: the checks between the two
// "Aguarde" calls, the files from there to the final message, the lock from the final message to
// the end of the run.
class FrenteCronometrada : public testsupport::FrenteGravada, public IMensagens {
 public:
  QElapsedTimer relogio;
  qint64 inicioChecagens = -1, fimChecagens = -1, mensagemFinal = -1, fim = -1;

  void Aguarde(bool visivel, const QString&) override {
    (visivel ? inicioChecagens : fimChecagens) = relogio.nsecsElapsed();
  }
  void Gerando(bool gerando) override {
    if (!gerando) fim = relogio.nsecsElapsed();
  }
  RespostaMensagem Mostra(const QString&, const QString&, IconeMensagem, BotoesMensagem) override {
    mensagemFinal = relogio.nsecsElapsed();
    return RespostaMensagem::Ok;
  }
};

void ArquivosDeMarco(benchmark::State& state, const QList<int>& itens) {
  const Demo& d = demo();
  DefinePastaPrograma(d.pasta);
  FrenteCronometrada frente;
  Tdm dm(frente);
  ExportacaoSagres run(dm, frente, frente);
  EscolhaExportacao escolha(run);
  escolha.Abre();
  run.selecao.caminho = d.saida;
  // The executive (entity 1 of the demo) and its managing unit, as the entity box brings it.
  const std::optional<EntidadeContabil> prefeitura = run.LocalizaEntidade(QStringLiteral("1"));
  if (!prefeitura) {
    state.SkipWithError("a demonstração não tem a entidade 1");
    return;
  }
  escolha.EscolheEntidade(*prefeitura, OrigemEntidade::Digitada);
  qint64 linhas = 0;
  quint64 comandos = 0;
  double checagens = 0, arquivos = 0, trava = 0;
  const bool picoDaRemessa = reiniciaPico();
  const qint64 antesDaRemessa = campoStatus("VmRSS:");
  int voltas = 0;
  for (auto _ : state) {
    const quint64 antes = dm.Conexao.statementsPrepared();
    escolha.EscolheMes(3);
    escolha.DesmarcarTodos();
    for (int i : itens) escolha.Marca(i, true);
    frente.relogio.start();
    if (run.GeraArquivos() != ResultadoExportacao::Sucesso) {
      state.SkipWithError("a remessa de março não foi gerada com sucesso");
      break;
    }
    comandos = dm.Conexao.statementsPrepared() - antes;
    linhas = 0;
    for (const LinhaStatus& l : run.Status()) linhas += l.linhas.toLongLong();
    checagens += double(frente.fimChecagens - frente.inicioChecagens) / 1e6;
    arquivos += double(frente.mensagemFinal - frente.fimChecagens) / 1e6;
    trava += double(frente.fim - frente.mensagemFinal) / 1e6;
    ++voltas;
  }
  state.counters["linhas"] = double(linhas);
  state.counters["comandos"] = double(comandos);
  if (voltas > 0) {
    state.counters["checagens_ms"] = checagens / voltas;
    state.counters["arquivos_ms"] = arquivos / voltas;
    state.counters["trava_ms"] = trava / voltas;
  }
  // The peak of this process during the sends (not the demo build, which ran in another process),
  // and how much the sends added to what the process held before them.
  const qint64 pico = campoStatus("VmHWM:");
  state.counters["pico_MB"] = double(pico) / 1024.0;
  if (picoDaRemessa) state.counters["acrescimo_MB"] = double(pico - antesDaRemessa) / 1024.0;
  DefinePastaPrograma({});
}

// The numbering of March's journal against its yardstick, one plain update of the same rows in a
// transaction of its own: each round runs the update, then the numbering (which resets what the
// update wrote). Each statement finds the rows as the other one left them (a numbering runs once
// before the first round), so both clean up the same old versions. "razao" is the numbering's
// time over the update's; it must stay within 2.
void NumeracaoDeMarco(benchmark::State& state) {
  const Demo& d = demo();
  DefinePastaPrograma(d.pasta);
  testsupport::MensagensGravadas mensagens;
  Tdm dm(mensagens);
  fb::Connection& conexao = dm.Conexao;
  const int ano = conexao.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toInt();
  const QDate ini(ano, 3, 1), fim(ano, 3, 31);
  QElapsedTimer relogio;
  double numeracao = 0, atualizacao = 0;
  NumeracaoDiario n;
  int linhasAtualizadas = 0, voltas = 0;
  NumeraDiario(conexao, ini, fim);
  for (auto _ : state) {
    relogio.start();
    conexao.startTransaction();
    linhasAtualizadas = conexao.execute(
        QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQUENCIA "
                       "WHERE (DATAE >= ? AND DATAE <= ?) AND (BALCO IS NOT NULL)"),
        {ini, fim});
    conexao.commit();
    atualizacao += double(relogio.nsecsElapsed()) / 1e6;

    relogio.start();
    n = NumeraDiario(conexao, ini, fim);
    numeracao += double(relogio.nsecsElapsed()) / 1e6;
    ++voltas;
  }
  state.counters["linhas"] = double(n.linhas);
  state.counters["numeros"] = double(n.numeros);
  state.counters["linhas_update"] = double(linhasAtualizadas);
  if (voltas > 0) {
    state.counters["numeracao_ms"] = numeracao / voltas;
    state.counters["update_ms"] = atualizacao / voltas;
    if (atualizacao > 0) state.counters["razao"] = numeracao / atualizacao;
  }
  DefinePastaPrograma({});
}

}  // namespace

// The journal's numbering against one plain update of the same rows.
BENCHMARK(NumeracaoDeMarco)->Unit(benchmark::kMillisecond)->Iterations(3);
// Items 31 and 32: the financial journal (which numbers the month first) and the accounting
// entries.
BENCHMARK_CAPTURE(ArquivosDeMarco, diario, QList<int>{30, 31})->Unit(benchmark::kMillisecond);
// Items 4, 9, 10 and 11: appropriations, forecast revenue, budget changes and decrees.
BENCHMARK_CAPTURE(ArquivosDeMarco, orcamento, QList<int>{3, 8, 9, 10})->Unit(benchmark::kMillisecond);
// Items 12, 13, 36 and 37: commitments, annulments and their relations to works and biddings.
BENCHMARK_CAPTURE(ArquivosDeMarco, empenhos, QList<int>{11, 12, 35, 36})->Unit(benchmark::kMillisecond);
// Items 14 to 18, 38, 40 and 41: liquidations, payments, withholdings and their reversals.
BENCHMARK_CAPTURE(ArquivosDeMarco, liquidacoes_pagamentos, QList<int>{13, 14, 15, 16, 17, 37, 39, 40})
    ->Unit(benchmark::kMillisecond);

// Items 24 to 27, 33 to 35 and 39: carried-over commitments, suppliers, officers and payroll
// groupings.
BENCHMARK_CAPTURE(ArquivosDeMarco, restos_cadastros, QList<int>{23, 24, 25, 26, 32, 33, 34, 38})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
