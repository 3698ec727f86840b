/*
 * Runs one export: `GeraArquivos` resets the display and run state, and `Precondicoes` checks the
 * selection and the database, reserves the journal numbering and fills the period, prefix and path
 * in `estado`. Then every marked, available file generator is called in file-list order.
 * Generators report back through `ESCREVE_ESTATUS`, `ESCREVE_ERRO`, `InterrompeArquivo`, the
 * progress methods and `VerificaCancelamento`; `estado.ilst` is the row of `m_status` that they
 * update. A stop is either `Para` returning false, a `Parada` carrying its result, or
 * `CancelamentoExportacao` from a generator. Any other exception marks the current file as not
 * written and is rethrown. `Fechamento` runs on every exit and gives the numbering reservation
 * back.
 */
#include "export/ExportacaoSagres.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "formato/FormataCampos.h"
#include "export/TravaDiario.h"
#include "export/TravaNumeracao.h"
#include "layouts/GeracaoLayout.h"
#include "export/Verificacao.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "base/Regional.h"
#include "base/TabelasTCE.h"
#include "base/Tdm.h"

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");
const QString kSecaoParam = QStringLiteral("PCEPB");
// Seconds a send waits for another one numbering the same period (ESPERA_NUMERACAO).
constexpr int kEsperaNumeracaoPadrao = 300;

// A stop inside the run: leave the run (the closing step still follows).
struct Parada {
  // Thrown from `Precondicoes` and `ReservaNumeracao`, and caught in `GeraArquivos`, which closes
  // the run and returns this result.
  ResultadoExportacao resultado;
};

}  // namespace

ExportacaoSagres::ExportacaoSagres(Tdm& dm, IMensagens& mensagens, IFrenteExportacao& frente)
    : m_dm(dm), m_mensagens(mensagens), m_frente(frente) {}

ExportacaoSagres::~ExportacaoSagres() = default;

// ---- The entity box ------------------------------------------------------------------------

std::optional<EntidadeContabil> ExportacaoSagres::LocalizaEntidade(const QString& empresa) {
  // Text that is not a whole number returns nothing without a query. The number is bound as a
  // parameter, only the first row is read, and a null court code becomes an empty string.
  bool numero = false;
  const qlonglong codigo = empresa.trimmed().toLongLong(&numero);
  if (!numero) return std::nullopt;
  fb::Query q(m_dm.Conexao,
              QStringLiteral("select empresa, nome, codaudesp from TABEMPRESA where empresa = ? "));
  q.bind(0, codigo);
  q.open();
  if (!q.next()) return std::nullopt;
  EntidadeContabil e;
  e.EMPRESA = q.value(0).toString().trimmed();
  e.NOME = q.value(1).toString();
  e.CODAUDESP = q.value(2).isNull() ? QString() : q.value(2).toString().trimmed();
  return e;
}

// ---- Reports of the generators -------------------------------------------------------------

namespace {

// Lines of an output file; a file that is missing or cannot be read has none.
int linhasDoArquivo(const QString& caminho) {
  try {
    // Any `std::exception` from `ContaLinhas` counts as zero lines, so an unreadable file is
    // reported like an empty one.
    return ContaLinhas(caminho);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void ExportacaoSagres::PreencheLinha(LinhaStatus& linha, const QString& caminho) {
  linha.linhas = QString::number(linhasDoArquivo(caminho));
  // The row shows today's date, not the file's.
  linha.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  linha.tamanho = TamanhoArquivo(caminho);
  linha.caminho = caminho;
}

void ExportacaoSagres::ESCREVE_ESTATUS(const QString& ARQ, EstadoArquivo CONDICAO) {
  // `selecao.caminho` already ends with a separator, which `GeraArquivos` ensures, so this is the
  // file's full path.
  const QString p = selecao.caminho + ARQ;
  // Each file starts with `Gerando`, which appends a row and makes it current. Every later state
  // updates that row, so a generator must report `Gerando` before its final state.
  if (CONDICAO == EstadoArquivo::Gerando) {
    LinhaStatus l;
    l.ARQ = ARQ;
    l.estado = CONDICAO;
    m_status.append(l);
    estado.ilst = int(m_status.size()) - 1;
    m_frente.StatusAdicionado(l);
    m_frente.Respira();
    return;
  }
  // After `InterrompeArquivo` or a reset, `ilst` is -1 and a final state is ignored.
  if (estado.ilst < 0 || estado.ilst >= m_status.size()) return;
  LinhaStatus& l = m_status[estado.ilst];
  if (CONDICAO == EstadoArquivo::Rejeitado) {
    if (linhasDoArquivo(p) > 0) PreencheLinha(l, p);
    // A rejected file never stays in the output folder; its row shows it was rejected.
    l.estado = CONDICAO;
    if (QFileInfo::exists(p)) QFile::remove(p);
  } else if (CONDICAO == EstadoArquivo::SemDados) {
    l.estado = CONDICAO;
  } else if (linhasDoArquivo(p) < 1) {
    l.estado = EstadoArquivo::SemDados;
  } else {
    PreencheLinha(l, p);
    l.estado = CONDICAO;
  }
  m_frente.StatusAlterado(estado.ilst, l);
}

void ExportacaoSagres::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID,
                                    const QString& Erro, const QString& Solucao) {
  EntradaErro e;
  e.SEQ = SEQ;
  e.TIPO = TIPO;
  e.ID = ID;
  e.ERRO = Erro;
  e.SOLUCAO = Solucao;
  // When the error list refuses the entry, nothing else happens: `HOUVE_ERRO` is not set and the
  // front is not told.
  if (!m_erros.Adiciona(e)) return;
  estado.HOUVE_ERRO = true;
  const QString pnl =
      IniFile(ArquivoTcepbParam()).readString(QStringLiteral("ZARID"), QStringLiteral("PNLERRO"));
  bool ok = false;
  const int n = pnl.toInt(&ok);
  // The setting is passed when it is non-empty, numeric and not "99". For anything else, such as
  // "abc" or "99", the value 70 is passed.
  m_frente.ErroAdicionado(e, (!pnl.isEmpty() && pnl != u"99" && ok) ? n : 70);
}

// Shows the message and records the file as interrupted, then clears the status rows, both
// progress counters, the caption, the error and stop flags. Errors reported before the
// interruption therefore no longer make the result `ComErros`. A non-empty interrupted list makes
// the result `ArquivoInterrompido` unless the run was cancelled.
void ExportacaoSagres::InterrompeArquivo(const QString& ARQ, const QString& texto,
                                         const QString& titulo, IconeMensagem icone) {
  m_mensagens.Mostra(texto, titulo, icone);
  m_interrompidos << ARQ;
  estado.ARQUIVOEXPORTAR = false;
  m_status.clear();
  estado.ilst = -1;
  m_frente.StatusLimpo();
  m_parte = m_todos = 0;
  m_frente.ProgressoParte(0, m_totalParte);
  m_frente.ProgressoTodos(0, m_totalTodos);
  m_frente.Legenda(QString());
  m_frente.ImprimirErrosVisivel(false);
  estado.HOUVE_ERRO = false;
  estado.Parar = false;
}

// Starts the part bar of one file at zero of `total`. Each `AvancaRegistro` then moves it by one
// record.
void ExportacaoSagres::InicioRegistros(int total) {
  m_parte = 0;
  m_totalParte = total;
  m_frente.ProgressoParte(0, total);
}

void ExportacaoSagres::AvancaRegistro() { m_frente.ProgressoParte(++m_parte, m_totalParte); }

void ExportacaoSagres::Legenda(const QString& texto) { m_frente.Legenda(texto); }

// Each call moves the overall bar by one against `m_totalTodos`, the number of marked files.
// `Respira` lets the front process events, so a stop pressed meanwhile is seen here. The exception
// is caught in `GeraArquivos`.
void ExportacaoSagres::VerificaCancelamento() {
  m_frente.ProgressoTodos(++m_todos, m_totalTodos);
  m_frente.Respira();
  if (estado.Parar) throw CancelamentoExportacao();
}

QString ExportacaoSagres::CodigoUnidadeGestora(int entidade) {
  // Built on first use and dropped at the start of each run, so each run reads the current
  // managing-unit mapping.
  if (!m_gestoras) m_gestoras = std::make_unique<UnidadesGestoras>(m_dm.Conexao);
  return ::CodigoUnidadeGestora(entidade, *m_gestoras, selecao.unidade);
}

bool ExportacaoSagres::UnidadeGestoraValida(const QString& unidade) {
  const QString u = unidade.trimmed();
  // Valid means non-blank, at most `kDigitosUnidadeGestora` characters, and only digits
  // (`SoNumeros` leaves the text unchanged).
  return !u.isEmpty() && u.size() <= kDigitosUnidadeGestora && SoNumeros(u) == u;
}

// A missing file is reported as "1 Kb". Otherwise kilobytes are rounded to two decimals with the
// regional separator, and trailing zeros and a bare separator are dropped. With a comma separator,
// 1536 bytes gives "1,50" and then "1,5 Kb"; 2048 bytes gives "2,00" and then "2 Kb".
QString ExportacaoSagres::TamanhoArquivo(const QString& caminho) {
  const QFileInfo f(caminho);
  if (!f.exists()) return QStringLiteral("1 Kb");
  const QChar sep = SeparadorDecimalRegional();
  QString t = Arredonda2(double(f.size()) / 1024.0, 2, sep);
  if (t.contains(sep)) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(sep)) t.chop(1);
  }
  return t + QStringLiteral(" Kb");
}

// ---- The run -------------------------------------------------------------------------------

QString ExportacaoSagres::ArquivoLogErros() const {
  return ArquivoNaPasta(PastaPrograma(), QStringLiteral("LOG_ERROS.XML"));
}

// Always returns false, so a check can stop with `return Para(...)` and focus the field at fault.
bool ExportacaoSagres::Para(const QString& texto, const QString& titulo, IconeMensagem icone,
                            CampoFoco foco) {
  m_mensagens.Mostra(texto, titulo, icone);
  if (foco != CampoFoco::Nenhum) m_frente.Foco(foco);
  return false;
}

// Checks only the selection, without the reservation, file removal, database updates and settings
// writes that `Precondicoes` goes on to do.
bool ExportacaoSagres::ValidaSelecao() { return SelecaoAceita(); }

bool ExportacaoSagres::SelecaoAceita() {
  // The entity: a number of a registered entity (an empty box is the precondition's own stop).
  const QString empresa = selecao.empresa.trimmed();
  // A blank box is left to `Precondicoes`, which stops on it with its own message.
  if (!empresa.isEmpty()) {
    bool numero = false;
    empresa.toLongLong(&numero);
    if (!numero)
      return Para(QStringLiteral("Entidade Contábil \"") + empresa +
                      QStringLiteral("\" Inválida!\rInforme o Código (Número) da Entidade Contábil."),
                  kAtencao, IconeMensagem::Informacao, CampoFoco::Entidade);
    if (!LocalizaEntidade(empresa))
      return Para(QStringLiteral("Entidade Contábil ") + empresa +
                      QStringLiteral(" Não Cadastrada!\rInforme uma Entidade Contábil Existente."),
                  kAtencao, IconeMensagem::Informacao, CampoFoco::Entidade);
  }
  // The managing unit: a number (a code typed with letters or signs would otherwise reach the
  // queries and the file names) of at most six digits (the width of its field in every file: a
  // longer code would make a fixed line one character too long in the middle of the run), and
  // some entity must be related to it (an empty box is the precondition's own stop).
  const QString unidade = selecao.unidade.trimmed();
  // The digit check comes before the length check, so a code with letters gets its own message.
  // After it, `UnidadeGestoraValida` can only fail on length.
  if (!unidade.isEmpty() && SoNumeros(unidade) != unidade)
    return Para(QStringLiteral("Unidade Gestora Inválida!\rO Código da Unidade Gestora Deve Ter "
                               "Apenas Números."),
                kAtencao, IconeMensagem::Informacao, CampoFoco::Unidade);
  if (!unidade.isEmpty() && !UnidadeGestoraValida(unidade))
    return Para(QStringLiteral("Unidade Gestora Inválida!\rO Código da Unidade Gestora Tem no "
                               "Máximo %1 Dígitos.")
                    .arg(kDigitosUnidadeGestora),
                kAtencao, IconeMensagem::Informacao, CampoFoco::Unidade);
  // The code must be the court code of at least one entity, counted with a bound parameter.
  if (!unidade.isEmpty() &&
      m_dm.Conexao
          .scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE CODAUDESP = ?"), {unidade})
          .toLongLong() == 0)
    return Para(QStringLiteral("Nenhuma Entidade Contábil Está Relacionada à Unidade Gestora ") +
                    unidade +
                    QStringLiteral("!\rVerifique o Código ou Utilize o Menu:\r   > Relacionamento das "
                                   "Tabelas\r   >> Relacionamento das Entidades Contábeis (KEPO - "
                                   "SAGRES)"),
                kAtencao, IconeMensagem::Informacao, CampoFoco::Unidade);
  // The day of a daily send belongs to the exercise.
  if (selecao.diario && (!estado.DtIni.isValid() || QString::number(estado.DtIni.year()) != estado.EXERCICIO))
    return Para(QStringLiteral("A Data ") + estado.DtIni.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" Não Pertence ao Exercício ") + estado.EXERCICIO + u'!',
                kAtencao, IconeMensagem::Informacao, CampoFoco::Data);
  // The folder is kept in the module's settings file (Windows-1252): a name it cannot hold would
  // be saved as something else.
  if (!cp1252::canEncode(selecao.caminho))
    return Para(QStringLiteral("A Pasta de Saída \"") + selecao.caminho +
                    QStringLiteral("\" Contém Caracteres que o Sistema Não Aceita!\rEscolha Outra "
                                   "Pasta."),
                kAtencao, IconeMensagem::Informacao, CampoFoco::Pasta);
  // Every check passed; nothing was written.
  return true;
}

// The order matters. Period and selection are checked before anything changes, and the numbering
// is reserved before any file, log or table is touched. A false return means a message was shown;
// a `Parada` carries a result of its own.
bool ExportacaoSagres::Precondicoes() {
  // A period.
  if (selecao.mesItem < 0 && !selecao.diario)
    return Para(QStringLiteral("Escolha o Mês de Referência !"), kAtencao,
                IconeMensagem::Informacao, CampoFoco::Mes);
  // The same checks as `ValidaSelecao`, repeated at the start of every run.
  if (!SelecaoAceita()) return false;

  // Before anything is written: a send that numbers the journal waits here for another one
  // numbering the same period.
  ReservaNumeracao();

  m_frente.FechaSelecaoArquivos();

  // A new error list.
  QFile::remove(ArquivoLogErros());
  // The log file was removed and is written again empty, so a run that stops now shows no errors
  // from an earlier run.
  m_erros.Limpa();
  m_erros.Salva(ArquivoLogErros());
  m_frente.ErrosLimpos();

  // The court's sub-element table.
  const QString tabelas = PastaSistema(QStringLiteral("TD"));
  // Stops when the sub-element table file of the court is not in the system's TD folder.
  if (!QFileInfo::exists(CaminhoTabelaTCE(tabelas, TabelaTCE::SubelementoDespesa)))
    return Para(QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros "
                               "que não foi encontrado!\rAtualize o sistema baixando o módulo: "
                               "\"KEPO - Auxiliares (Tabdef)\""),
                kInterrompido, IconeMensagem::Aviso);

  // Payments not split over commitments.
  {
    // The quoted period literals are joined into the SQL. Any paid order with COMP 'S' in the
    // period that has no row in `RATEIO_PAGAMENTO` stops the run.
    fb::Query q(m_dm.Conexao,
                QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON "
                               "RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S' AND  "
                               "ORDPAG.DTPAG>=") +
                    estado.sDtIni + QStringLiteral(" AND ") + QStringLiteral(" ORDPAG.DTPAG<=") +
                    estado.sDtFim);
    q.open();
    if (q.next())
      return Para(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do "
                                 "empenho!\rEntre no módulo contas, no menu \"Conta Corrente\" - "
                                 "\"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
                                 "empenhos\""),
                  kInterrompido, IconeMensagem::Aviso);
  }

  // The year.
  if (estado.EXERCICIO.size() != 4)
    return Para(QStringLiteral("O Exercício (") + estado.EXERCICIO + QStringLiteral(") não é Válido!"),
                kAtencao, IconeMensagem::Informacao);

  // The entity.
  if (EstaVazio(selecao.empresa))
    return Para(QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!"), kAtencao,
                IconeMensagem::Informacao, CampoFoco::Entidade);

  // Budget units without a court code.
  {
    const QVariant tot = m_dm.Conexao.scalar(QStringLiteral(
        "SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON D.CODLO "
        "  = T.CODLO    INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.EXTRA = 'N') "
        "AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) AND T.CODAUDESP IS NULL"));
    // One budget unit without a court code is enough to stop the run.
    if (tot.toLongLong() >= 1)
      return Para(QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está "
                                 "Completo!\rAcesse o Menu \"Relacionamento das Tabelas\" > "
                                 "\"Relacionamento das Unidades Orçamentárias (KEPO - SAGRES)\""),
                  kInterrompido, IconeMensagem::Aviso);
  }

  // January: the registers that existed at the start of the year go with January.
  if (estado.mes() == u"01") {
    // Every row of these three tables gets the exercise's first day as `DT_INSERIR`. The update
    // stands even when a later check stops the run.
    for (const char* tabela : {"DESDIS", "DESCON", "CONPLA_KEPO"})
      m_dm.Conexao.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = '01.01.")
                               .arg(QLatin1String(tabela)) +
                           estado.EXERCICIO + u'\'');
  }

  // Set back to false by `Fechamento` on every exit of the run.
  m_frente.Gerando(true);

  // The commitment-number format, the transferring entity; the folder and the managing unit are
  // kept for the next run.
  estado.TipoNEMPG =
      m_dm.Conexao
          .scalar(QStringLiteral(
              "SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"))
          .toString();
  IniFile param(ArquivoTcepbParam());
  estado.ENTE_TRANSFERIDOR = param.readString(kSecaoParam, QStringLiteral("ENTE_TRANS"));
  // Folder and unit are saved before the blank-unit check below, so they are kept even when the
  // run stops there.
  param.writeString(kSecaoParam, QStringLiteral("CAMINHO"), selecao.caminho);
  param.writeString(kSecaoParam, QStringLiteral("UNIDADE"), selecao.unidade);

  // The entities of the managing unit (integers read back from the database).
  estado.EMPRESAS_UG.clear();
  // The entity list is cleared first, so a stop here leaves no list from an earlier run.
  if (selecao.unidade.trimmed().isEmpty())
    return Para(QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!"), kAtencao,
                IconeMensagem::Informacao, CampoFoco::Unidade);
  {
    fb::Query q(m_dm.Conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ?"));
    q.bind(0, selecao.unidade.trimmed());
    q.open();
    QStringList empresas;
    while (q.next()) empresas << QString::number(q.value(0).toLongLong());
    // Entity numbers are rendered from integers, so the list holds only digits and commas, for
    // example "3,7".
    estado.EMPRESAS_UG = empresas.join(u',');
  }

  // Period, prefix and path.
  estado.zeros = QStringLiteral("000000");
  estado.TipoGeracao = QStringLiteral("1");
  m_todos = 0;
  m_frente.ProgressoTodos(0, 0);
  // `sDtFim` is the quoted 'dd.MM.yyyy'. Characters 3 to 10 are ".MM.yyyy", so the competence is
  // MMyyyy.
  estado.COMPETENCIA = TiraPontos(estado.sDtFim.mid(3, 8));
  // A daily send takes "dd.MM.yyyy" and a monthly one "MM.yyyy", both without dots, after the unit
  // code. For unit 201 in March the monthly prefix is "20103" followed by the year.
  estado.PREFIXO = selecao.unidade + (selecao.diario ? TiraPontos(estado.sDtFim.mid(1, 10))
                                                     : TiraPontos(estado.sDtFim.mid(4, 7)));
  // The folder already ends with a separator, so the prefix becomes the start of the file names
  // inside it.
  estado.CaminhoTXT = selecao.caminho + estado.PREFIXO;
  m_frente.Respira();
  // `Respira` above may have handled a stop request; it cancels the run before the entity queries
  // and the check.
  if (estado.Parar) {
    m_mensagens.Mostra(QStringLiteral("Operação Cancelada!!"), kAtencao, IconeMensagem::Informacao);
    throw Parada{ResultadoExportacao::Cancelada};
  }

  // Whether the entity is the prefeitura.
  estado.PREFEITURA =
      m_dm.Conexao.scalar(QStringLiteral("select tipo from tabempresa where empresa = ?"),
                          {selecao.empresa.trimmed()})
          .toString()
          .trimmed() == u"1";

  // The checks before a monthly export.
  int marcados = 0;
  // True only while every marked file is `Fornecedores` or `Ordenador`. With nothing marked,
  // `apenas_contabil` stays false because `marcados` is zero.
  bool soCadastros = true;
  for (int i = 0; i < kTotalArquivos; ++i)
    if (selecao.marcados[size_t(i)]) {
      ++marcados;
      const Arquivo a = ArquivoDoIndice(i);
      if (a != Arquivo::Fornecedores && a != Arquivo::Ordenador) soCadastros = false;
    }
  // The check runs only for a monthly send of a month; the budget item 0 and daily sends skip it.
  if (!selecao.diario && selecao.mesItem != 0) {
    m_frente.Aguarde(true);
    Verificacao verificacao(m_dm.Conexao);
    verificacao.apenas_contabil = marcados > 0 && soCadastros;
    const bool problemas = verificacao.verificacao_inicial(estado.mes(), estado.sDtFim,
                                                           selecao.empresa, selecao.diario,
                                                           m_mensagens);
    m_frente.Aguarde(false);
    // The check's report is shown. A database failure ends the run with its own result; any other
    // problem stops it as interrupted.
    if (problemas) {
      m_frente.MostraVerificacao(verificacao.Memo);
      // A database failure is not a disagreement of the figures: the run reports it as such.
      if (verificacao.falhaDeBanco) throw Parada{ResultadoExportacao::FalhaBanco};
      return false;
    }
  }
  return true;
}

// Only a send with the financial journal marked and available reserves its numbering. The
// reservation lives in `m_travaNumeracao` until `Fechamento` releases it.
void ExportacaoSagres::ReservaNumeracao() {
  if (!selecao.marcado(Arquivo::DiarioFinanceiro) || !Item(Arquivo::DiarioFinanceiro).disponivel())
    return;
  // The period the journal file numbers.
  const QDate inicio = DataDaRemessa(estado.sDtIni), fim = DataDaRemessa(estado.sDtFim);
  m_travaNumeracao = std::make_unique<TravaNumeracao>(m_dm.Conexao.params());
  // When the period is free, the reservation is held and the run goes on at once.
  if (m_travaNumeracao->Tenta(inicio, fim)) return;

  // The message names the day of a daily send, or the month of a monthly one.
  const QString periodo = selecao.diario ? inicio.toString(QStringLiteral("dd/MM/yyyy"))
                                         : fim.toString(QStringLiteral("MM/yyyy"));
  bool ok = false;
  int espera = IniFile(ArquivoTcepbParam())
                   .readString(kSecaoParam, QStringLiteral("ESPERA_NUMERACAO"))
                   .trimmed()
                   .toInt(&ok);
  // A missing, non-numeric or negative setting waits `kEsperaNumeracaoPadrao` seconds. A setting
  // of 0 gives up after the second failed try.
  if (!ok || espera < 0) espera = kEsperaNumeracaoPadrao;
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(espera);
  m_frente.Esperando(QStringLiteral("Aguarde\rOutra remessa está numerando o Diário Financeiro de ") +
                     periodo + QStringLiteral(".\rA geração continua quando ela terminar."));
  // The loop tries about every half second until the reservation succeeds, the wait runs out or
  // the user stops. The last two throw a `Parada` after dropping the reservation object, so no
  // file is written.
  while (!m_travaNumeracao->Tenta(inicio, fim)) {
    if (QDateTime::currentDateTimeUtc() >= limite) {
      m_frente.Aguarde(false);
      m_travaNumeracao.reset();
      m_mensagens.Mostra(QStringLiteral("Outra remessa está numerando o Diário Financeiro de ") +
                             periodo + QStringLiteral(" e não terminou em %1 segundos.\rA remessa "
                                                      "de ")
                                           .arg(espera) +
                             periodo + QStringLiteral(" da Entidade Contábil ") +
                             selecao.empresa.trimmed() +
                             QStringLiteral(" não foi gerada: nenhum arquivo foi gravado.\rTente "
                                            "novamente quando a outra remessa terminar."),
                         kAtencao, IconeMensagem::Aviso);
      throw Parada{ResultadoExportacao::NumeracaoOcupada};
    }
    // The half second is slept in five 100 ms steps with `Respira` between them, so the window
    // stays responsive and a stop is seen.
    for (int i = 0; i < 5; ++i) {
      QThread::msleep(100);
      m_frente.Respira();
    }
    if (estado.Parar) {
      m_frente.Aguarde(false);
      m_travaNumeracao.reset();
      m_mensagens.Mostra(QStringLiteral("Operação Cancelada!!"), kAtencao, IconeMensagem::Informacao);
      throw Parada{ResultadoExportacao::Cancelada};
    }
  }
  m_frente.Aguarde(false);
}

// Runs on every exit of `GeraArquivos`. It fills both bars, clears the caption and ends the
// generating state.
void ExportacaoSagres::Fechamento() {
  // The numbering of the period is given back with the end of the send.
  m_travaNumeracao.reset();
  m_frente.ProgressoParte(m_totalParte, m_totalParte);
  m_frente.ProgressoTodos(m_totalTodos, m_totalTodos);
  m_frente.Legenda(QString());
  m_frente.Gerando(false);
}

// Returns the result of the run. Exceptions other than `Parada` and a generator's cancellation
// leave through the rethrow at the end.
ResultadoExportacao ExportacaoSagres::GeraArquivos() {
  // A clean display and run state.
  m_status.clear();
  m_frente.StatusLimpo();
  m_todos = m_totalTodos = m_parte = m_totalParte = 0;
  m_frente.ProgressoParte(0, 0);
  m_frente.ProgressoTodos(0, 0);
  m_frente.Legenda(QString());
  m_frente.ImprimirErrosVisivel(false);
  estado.HOUVE_ERRO = false;
  estado.Parar = false;
  estado.ARQUIVOEXPORTAR = false;
  estado.ilst = -1;
  m_interrompidos.clear();
  // A folder typed without its final separator is still the folder the files go into.
  selecao.caminho = PastaComSeparador(selecao.caminho);
  // The managing-unit codes as they are now (a mapping changed since the last run counts).
  m_gestoras.reset();

  // The result stays `Interrompida` unless the generators run.
  ResultadoExportacao resultado = ResultadoExportacao::Interrompida;
  try {
    // A failed check returns before the generators, after `Fechamento`.
    if (!Precondicoes()) {
      Fechamento();
      return ResultadoExportacao::Interrompida;
    }

    // The marked files, in the order of the file list.
    QVector<const ItemArquivo*> marcados;
    // Only items that are both marked and available, in the order of the file list.
    for (const ItemArquivo& item : ItensArquivo())
      if (selecao.marcado(item.arquivo) && item.disponivel()) marcados << &item;
    if (marcados.isEmpty()) {
      m_mensagens.Mostra(QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"), kAtencao,
                         IconeMensagem::Aviso);
      m_frente.AbreSelecaoArquivos();
      Fechamento();
      return ResultadoExportacao::Interrompida;
    }
    // The overall bar counts files, and `VerificaCancelamento` moves it.
    m_totalTodos = int(marcados.size());
    m_frente.ProgressoTodos(0, m_totalTodos);
    bool cancelada = false;
    // A cancellation from a generator is caught here, so the error log is still saved and the
    // monthly journal step still runs.
    try {
      for (const ItemArquivo* item : marcados) item->gerador(*this);
    } catch (const CancelamentoExportacao&) {
      cancelada = true;
    }
    // Results rank as cancelled, then with errors, then exported, then nothing exported.
    if (cancelada) {
      m_mensagens.Mostra(QStringLiteral("Operação Cancelada pelo Usuário!"),
                         QStringLiteral("Gerando Arquivo"), IconeMensagem::Erro);
      resultado = ResultadoExportacao::Cancelada;
    } else if (estado.HOUVE_ERRO) {
      m_mensagens.Mostra(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros "
                                        "para Conferir!"),
                         QStringLiteral("Resultado..."), IconeMensagem::Aviso);
      m_frente.ImprimirErrosVisivel(true);
      resultado = ResultadoExportacao::ComErros;
    } else if (estado.ARQUIVOEXPORTAR) {
      m_mensagens.Mostra(QStringLiteral("Arquivos Gerados Com Sucesso!"),
                         QStringLiteral("Resultado..."), IconeMensagem::Informacao);
      resultado = ResultadoExportacao::Sucesso;
    } else {
      m_mensagens.Mostra(QStringLiteral("Nenhum Arquivo para Ser Exportado!"),
                         QStringLiteral("Resultado"), IconeMensagem::Aviso);
      resultado = ResultadoExportacao::NadaExportado;
    }
    // Interrupted files override every result except a cancellation.
    if (!cancelada && !m_interrompidos.isEmpty()) resultado = ResultadoExportacao::ArquivoInterrompido;
    m_erros.Salva(ArquivoLogErros());
    // Only monthly sends reach `TRAVA_DIARIO`, so the `diario` passed to it is always false.
    if (!selecao.diario)
      TRAVA_DIARIO(m_dm.Conexao, estado.sDtFim, selecao.marcado(Arquivo::Empenhos),
                   selecao.marcado(Arquivo::Liquidacao),
                   selecao.empresa.trimmed(), selecao.diario);
  } catch (const Parada& p) {
    // A `Parada` still gets the closing step before its result is returned.
    Fechamento();
    return p.resultado;
  } catch (...) {
    // The file being written when the run failed was not written: its row says so (an earlier
    // file of that name stays as it was), the rows before it are the files this run wrote.
    if (estado.ilst >= 0 && estado.ilst < m_status.size() && m_status[estado.ilst].estado == EstadoArquivo::Gerando) {
      // The row that was still `Gerando` becomes not written; rows before it keep their final
      // states.
      m_status[estado.ilst].estado = EstadoArquivo::NaoGravado;
      m_frente.StatusAlterado(estado.ilst, m_status[estado.ilst]);
    }
    // A failure to save the log is swallowed, so the original exception is the one rethrown.
    try {
      m_erros.Salva(ArquivoLogErros());
    } catch (...) {
    }
    Fechamento();
    // The exception leaves `GeraArquivos` after the closing step.
    throw;
  }
  Fechamento();
  // The normal end: the numbering is released before the result is returned.
  return resultado;
}
