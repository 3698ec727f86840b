/*
 * The command-line face of the export: it reads the options into OpcoesExportacao, sets the same
 * selection the window would through EscolhaExportacao, runs ExportacaoSagres::GeraArquivos, then
 * prints the status rows, the stopped files and the errors, and turns the ResultadoExportacao into
 * an exit code. FrenteTerminal receives what the run reports, keeps its own copy of the status
 * list and draws a progress line. The line is redrawn in place on a terminal and printed once per
 * caption when stdout is redirected. It holds a reference to the run pointer, which is null until
 * the run exists, so that a termination request can cancel it. An optional error PDF is written
 * after the run, and its failure only worsens a successful exit.
 */
#include "export/ExportacaoTerminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <optional>

#include "export/EscolhaExportacao.h"
#include "export/ExportacaoSagres.h"
#include "platform/PedidoDeTermino.h"
#include "base/Configuracao.h"
#include "base/MensagensTerminal.h"
#include "base/Tdm.h"
#include "base/TraducaoErros.h"

#ifdef Q_OS_WIN
#include <io.h>
// The Windows C runtime spells the terminal test with a leading underscore; both branches give the
// same two names.
#define TCEPB_ISATTY _isatty
#define TCEPB_FILENO _fileno
#else
#include <unistd.h>
#define TCEPB_ISATTY isatty
#define TCEPB_FILENO fileno
#endif

namespace {

// Gerando still present after the run means the file never reached a final state, hence
// INCOMPLETO; the return after the switch covers values outside the enum.
QString palavraDoEstado(EstadoArquivo estado) {
  switch (estado) {
    case EstadoArquivo::Gravado: return QStringLiteral("GERADO");
    case EstadoArquivo::Rejeitado: return QStringLiteral("REJEITADO");
    case EstadoArquivo::SemDados: return QStringLiteral("SEM DADOS");
    case EstadoArquivo::Gerando: return QStringLiteral("INCOMPLETO");
    case EstadoArquivo::NaoGravado: return QStringLiteral("NAO GRAVADO");
  }
  return QStringLiteral("NAO GERADO");
}

// Keeps each error on its own "|"-separated output line; "\r\n" is replaced first so it becomes
// one space rather than two.
QString umaLinha(QString t) {
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(u'\r', u' ');
  t.replace(u'\n', u' ');
  return t;
}

// The run as a terminal shows it: a progress line while it runs.
class FrenteTerminal : public IFrenteExportacao {
 public:
  // Takes the pointer by reference so the address assigned after the run is built (in
  // ExecutaExportacao) is seen here; whether stdout is a terminal is checked once.
  explicit FrenteTerminal(ExportacaoSagres*& run) : m_run(run) {
    m_terminal = TCEPB_ISATTY(TCEPB_FILENO(stdout));
  }
  void Legenda(const QString& texto) override {
    m_legenda = texto;
    mostra();
  }
  void ProgressoParte(int posicao, int maximo) override {
    m_parte = posicao;
    m_totalParte = maximo;
    // Off a terminal, mostra prints only on a new caption, so progress alone has nothing to show.
    if (m_terminal) mostra();
  }
  // Only stored: the file counter appears on the next draw.
  void ProgressoTodos(int posicao, int maximo) override {
    m_todos = posicao;
    m_totalTodos = maximo;
  }
  void Respira() override {
    QCoreApplication::processEvents();
    // Ctrl-C or SIGTERM (received by the program's own signal thread, see main()).
    if (termino::Pedido() && m_run) m_run->Cancela();
  }
  void StatusLimpo() override { m_status.clear(); }
  void StatusAdicionado(const LinhaStatus& linha) override { m_status.append(linha); }
  void StatusAlterado(int indice, const LinhaStatus& linha) override {
    // A row index outside the copy is ignored instead of growing the list.
    if (indice >= 0 && indice < m_status.size()) m_status[indice] = linha;
  }
  // One row per file of the run, as the window's status list shows them.
  void imprimeStatus() const {
    QTextStream out(stdout);
    // A negative width left-aligns and pads: the state takes 10 columns and the key 45, the line
    // count is right-aligned in 6, and an empty count prints as 0.
    for (const LinhaStatus& l : m_status)
      out << QStringLiteral("%1  %2  %3 linhas  %4")
                 .arg(palavraDoEstado(l.estado), -10)
                 .arg(l.ARQ, -45)
                 .arg(l.linhas.isEmpty() ? QStringLiteral("0") : l.linhas, 6)
                 .arg(l.tamanho)
          << Qt::endl;
  }
  bool temStatus() const { return !m_status.isEmpty(); }
  void Esperando(const QString& texto) override {
    QString t = texto;
    // On stderr and on one line, so the status table on stdout stays clean; the window's waiting
    // box is not involved.
    t.replace(u'\r', u' ');
    QTextStream(stderr) << t << Qt::endl;
  }
  void MostraVerificacao(const QStringList& memo) override {
    QTextStream err(stderr);
    err << "Verificações:" << Qt::endl;
    for (const QString& l : memo) {
      QString t = l;
      // A check entry may carry "\r" line breaks; they become real newlines here.
      t.replace(u'\r', u'\n');
      err << t << Qt::endl;
    }
  }
  void termina() {
    // Returns the cursor and clears the progress line, only if one was drawn, so the status table
    // starts on a clean line.
    if (m_terminal && m_mostrou) QTextStream(stdout) << "\r\x1b[K" << Qt::flush;
  }

 private:
  void mostra() {
    if (m_legenda.isEmpty()) return;
    QTextStream out(stdout);
    // m_todos counts files already done, so the current file is one more: after 2 of 17 files this
    // shows "[3/17]".
    const QString arquivos = QStringLiteral("[%1/%2]").arg(m_todos + 1).arg(m_totalTodos);
    if (m_terminal) {
      const int largura = 30;
      // Example: 50 of 200 records gives 30*50/200 = 7 '#' and 23 '.'; a zero total draws an empty
      // bar instead of dividing by zero.
      const int cheio = m_totalParte > 0 ? largura * m_parte / m_totalParte : 0;
      out << "\r\x1b[K" << arquivos << ' ' << m_legenda << " [" << QString(cheio, u'#')
          << QString(largura - cheio, u'.') << "] " << m_parte << '/' << m_totalParte << Qt::flush;
      m_mostrou = true;
    } else if (m_legenda != m_ultimaLegenda) {
      out << arquivos << ' ' << m_legenda << Qt::endl;
      m_ultimaLegenda = m_legenda;
    }
  }

  ExportacaoSagres*& m_run;
  QVector<LinhaStatus> m_status;
  bool m_terminal = false;
  bool m_mostrou = false;
  QString m_legenda, m_ultimaLegenda;
  int m_parte = 0, m_totalParte = 0, m_todos = 0, m_totalTodos = 0;
};

}  // namespace

// Returns an empty string when the PDF can be written; otherwise the first problem found, checked
// in this order. A file that does not exist yet only needs a writable folder.
QString ProblemaDoArquivoDeSaida(const QString& arquivo) {
  const QFileInfo f(arquivo);
  const QFileInfo pasta(f.absolutePath());
  if (f.fileName().isEmpty() || f.isDir())
    return QStringLiteral("O arquivo \"%1\" não é um nome de arquivo.").arg(QDir::toNativeSeparators(arquivo));
  if (!pasta.isDir())
    return QStringLiteral("A pasta do arquivo \"%1\" não existe.").arg(QDir::toNativeSeparators(arquivo));
  if (!pasta.isWritable() || (f.exists() && !f.isWritable()))
    return QStringLiteral("Sem permissão para gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(arquivo));
  return {};
}

// Example: "1,3,12-14" gives 1, 3, 12, 13 and 14. A number already listed is not added again, so
// first appearance sets the order. "3-1", "1-2-3", 0 or a number above kTotalArquivos refuse the
// whole list, and a list of only commas ends as empty.
bool LeListaArquivos(const QString& lista, QList<Arquivo>* arquivos, QString* erro) {
  arquivos->clear();
  for (const QString& parte : lista.split(u',', Qt::SkipEmptyParts)) {
    const QStringList ab = parte.trimmed().split(u'-');
    // ok2 starts true because a single number has no second half to parse.
    bool ok1 = false, ok2 = true;
    const int a = ab.value(0).toInt(&ok1);
    const int b = ab.size() == 2 ? ab[1].toInt(&ok2) : a;
    if (ab.size() > 2 || !ok1 || !ok2 || a < 1 || b > kTotalArquivos || a > b) {
      *erro = QStringLiteral("Lista de arquivos inválida: %1 (use números de 1 a %2, como 1,3,12-17)")
                  .arg(parte.trimmed())
                  .arg(kTotalArquivos);
      return false;
    }
    for (int numero = a; numero <= b; ++numero)
      if (!arquivos->contains(ArquivoDoNumero(numero))) arquivos->append(ArquivoDoNumero(numero));
  }
  if (arquivos->isEmpty()) {
    *erro = QStringLiteral("Lista de arquivos vazia.");
    return false;
  }
  return true;
}

// Every option is checked while it is read, and the whole set afterwards; the first problem fills
// erro and returns false.
bool LeOpcoesExportacao(const QStringList& a, OpcoesExportacao* o, QString* erro) {
  int periodos = 0;
  for (int i = 0; i < a.size(); ++i) {
    const QString& op = a[i];
    // Consumes the next argument as the value and moves i past it, so the loop does not read it
    // again as an option.
    auto valor = [&](QString* destino) {
      if (i + 1 >= a.size()) {
        *erro = QStringLiteral("Falta o valor de %1.").arg(op);
        return false;
      }
      *destino = a[++i];
      return true;
    };
    QString v;
    if (op == u"--programa") {
      if (!valor(&o->programa)) return false;
    } else if (op == u"--mes") {
      if (!valor(&v)) return false;
      bool ok = false;
      const int m = v.toInt(&ok);
      if (!ok || m < 1 || m > 12) {
        *erro = QStringLiteral("Mês inválido: %1 (use 01 a 12).").arg(v);
        return false;
      }
      // The month's item index; --orcamento uses item 0.
      o->mesItem = m;
      // Every period option counts, even a repeat, so "--mes 3 --mes 4" and "--mes 3 --orcamento"
      // are both refused below.
      ++periodos;
    } else if (op == u"--orcamento") {
      o->mesItem = 0;
      ++periodos;
    } else if (op == u"--dia") {
      if (!valor(&o->dia)) return false;
      if (!QDate::fromString(o->dia, QStringLiteral("dd/MM/yyyy")).isValid()) {
        *erro = QStringLiteral("Data inválida: %1 (use DD/MM/AAAA).").arg(o->dia);
        return false;
      }
      o->diario = true;
      ++periodos;
    } else if (op == u"--entidade") {
      if (!valor(&o->entidade)) return false;
    } else if (op == u"--unidade") {
      if (!valor(&o->unidade)) return false;
    } else if (op == u"--saida") {
      if (!valor(&o->saida)) return false;
    } else if (op == u"--arquivos") {
      if (!valor(&v) || !LeListaArquivos(v, &o->arquivos, erro)) return false;
    } else if (op == u"--todos") {
      o->todos = true;
    } else if (op == u"--consolidado") {
      o->consolidado = true;
    } else if (op == u"--validar") {
      o->validar = true;
    } else if (op == u"--pdf-erros") {
      if (!valor(&o->pdfErros)) return false;
    } else {
      *erro = QStringLiteral("Opção desconhecida: %1").arg(op);
      return false;
    }
  }
  if (periodos != 1) {
    *erro = QStringLiteral("Informe um período: --mes MM, --orcamento ou --dia DD/MM/AAAA.");
    return false;
  }
  if (o->entidade.trimmed().isEmpty()) {
    *erro = QStringLiteral("Informe a entidade contábil: --entidade N.");
    return false;
  }
  if (o->saida.isEmpty()) {
    *erro = QStringLiteral("Informe a pasta de saída: --saida PASTA.");
    return false;
  }
  // With neither option, the marks stay as escolha.Abre left them.
  if (o->todos && !o->arquivos.isEmpty()) {
    *erro = QStringLiteral("Use --arquivos ou --todos, não os dois.");
    return false;
  }
  return true;
}

int ExecutaExportacao(const OpcoesExportacao& o, const ImpressoraErros& imprimeErros) {
  // Done before Tdm is built.
  if (!o.programa.isEmpty()) DefinePastaPrograma(o.programa);
  MensagensTerminal mensagens;
  QTextStream out(stdout);
  ExportacaoSagres* run = nullptr;
  // The front end is declared outside the try so the catch handlers can still clear its progress
  // line; the run is built later and linked through run.
  FrenteTerminal frente(run);
  try {
    Tdm dm(mensagens);
    ExportacaoSagres exportacao(dm, mensagens, frente);
    run = &exportacao;
    EscolhaExportacao escolha(exportacao);
    escolha.Abre();

    // The window's controls, as the options set them.
    // A relative --saida is the shell's: relative to the current folder.
    const QString saida =
        PastaComSeparador(QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(o.saida))));
    exportacao.selecao.caminho = saida;
    exportacao.selecao.empresa = o.entidade.trimmed();
    exportacao.selecao.consolidado = o.consolidado;
    exportacao.selecao.validar = o.validar;
    if (o.diario) {
      escolha.DefineData(QDate::fromString(o.dia, QStringLiteral("dd/MM/yyyy")));
      escolha.DefineDiario(true);
    } else {
      escolha.EscolheMes(o.mesItem);
    }
    QString unidade = o.unidade.trimmed();
    // Without --unidade, the entity's court code is used; when the entity is not found the unit
    // stays empty and ValidaSelecao refuses it.
    if (unidade.isEmpty())
      if (const std::optional<EntidadeContabil> e = exportacao.LocalizaEntidade(o.entidade))
        unidade = e->CODAUDESP;
    exportacao.selecao.unidade = unidade;
    if (o.todos) {
      escolha.MarcarTodos();
    } else if (!o.arquivos.isEmpty()) {
      escolha.DesmarcarTodos();
      for (Arquivo a : o.arquivos)
        if (!escolha.Marca(a, true))
          QTextStream(stderr) << "Atenção: o arquivo " << Item(a).legenda
                              << " ainda não faz parte do módulo e não será gerado." << Qt::endl;
    }

    // Refused before anything is created or saved: the selection, and a PDF that could not be
    // written after the run (which would then hide the run's own result).
    if (!exportacao.ValidaSelecao()) return kSaidaInterrompida;
    if (!o.pdfErros.isEmpty()) {
      const QString problema = ProblemaDoArquivoDeSaida(o.pdfErros);
      if (!problema.isEmpty()) {
        mensagens.Mostra(problema, QStringLiteral("Atenção"), IconeMensagem::Aviso);
        return kSaidaConfiguracao;
      }
    }
    // mkpath also succeeds when the folder already exists; it runs only after the selection was
    // accepted, so a refused run creates nothing.
    if (!QDir().mkpath(saida)) {
      mensagens.Mostra(QStringLiteral("Não foi possível criar a pasta de saída \"") +
                           QDir::toNativeSeparators(saida) + u'"',
                       QStringLiteral("Atenção"), IconeMensagem::Aviso);
      return kSaidaConfiguracao;
    }

    // Database or file errors of a generator leave here as exceptions and reach the catch-all
    // below.
    const ResultadoExportacao r = exportacao.GeraArquivos();
    // Clears the progress line first so the table is not printed after it.
    frente.termina();
    frente.imprimeStatus();
    // A file stopped before its data has no status row: it is named here, so that nobody takes
    // the send for complete.
    for (const QString& arq : exportacao.ArquivosInterrompidos())
      out << QStringLiteral("%1  %2  não gerado: itens sem relacionamento com o TCE")
                 .arg(QStringLiteral("INTERROMPIDO"), -10)
                 .arg(arq, -45)
          << Qt::endl;
    const ListaErros& erros = exportacao.Erros();
    if (!erros.vazia()) {
      out << Qt::endl << "Erros (" << erros.entradas().size() << "):" << Qt::endl;
      for (const EntradaErro& e : erros.entradas())
        out << e.SEQ << " | " << e.TIPO << " | " << e.ID << " | " << umaLinha(e.ERRO) << " | "
            << umaLinha(e.SOLUCAO) << Qt::endl;
    }
    int saidaDaRemessa = kSaidaOk;
    // NadaExportado exits like a success, and a file stopped before its data exits like an
    // interrupted run.
    switch (r) {
      case ResultadoExportacao::Sucesso:
      case ResultadoExportacao::NadaExportado:
        saidaDaRemessa = kSaidaOk;
        break;
      case ResultadoExportacao::ComErros:
        saidaDaRemessa = kSaidaRejeitados;
        break;
      case ResultadoExportacao::Cancelada:
        saidaDaRemessa = kSaidaCancelada;
        break;
      case ResultadoExportacao::Interrompida:
      case ResultadoExportacao::ArquivoInterrompido:
        saidaDaRemessa = kSaidaInterrompida;
        break;
      case ResultadoExportacao::FalhaBanco:
        saidaDaRemessa = kSaidaConfiguracao;
        break;
      case ResultadoExportacao::NumeracaoOcupada:
        saidaDaRemessa = kSaidaNumeracaoOcupada;
        break;
    }
    // The PDF is attempted whatever the result, including cancelled or rejected runs, as long as a
    // printer was given.
    if (!o.pdfErros.isEmpty() && imprimeErros) {
      try {
        imprimeErros(erros, dm, exportacao.estado.EXERCICIO, o.pdfErros);
      } catch (const std::exception& e) {
        // The run's own result stands; a run that was otherwise complete is not taken for one.
        mensagens.Mostra(QString::fromUtf8(e.what()), QStringLiteral("Erro"), IconeMensagem::Erro);
        if (saidaDaRemessa == kSaidaOk) saidaDaRemessa = kSaidaConfiguracao;
      }
    }
    return saidaDaRemessa;
  } catch (const FimDaAplicacao&) {
    // No message is shown here, only the exit code.
    frente.termina();
    return kSaidaConfiguracao;
  } catch (...) {
    frente.termina();
    // Which files this run wrote before it failed (the others keep what an earlier run left).
    if (frente.temStatus()) {
      QTextStream(stdout) << "Arquivos desta execução até a falha:" << Qt::endl;
      frente.imprimeStatus();
    }
    // The exception is classified and translated; when no translation exists, the classified
    // message is shown as a plain error.
    const ExcecaoClassificada c = ClassificaExcecao(std::current_exception());
    const TraducaoExcecao t = TraduzExcecao(c);
    if (t.mensagem)
      mensagens.Mostra(t.mensagem->texto, t.mensagem->titulo, t.mensagem->icone);
    else
      mensagens.Mostra(c.mensagem, QStringLiteral("Erro"), IconeMensagem::Erro);
    return kSaidaConfiguracao;
  }
}
