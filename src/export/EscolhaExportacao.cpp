/*
 * Turns the export window's control changes into the run's selection (`m_run.selecao`) and period
 * (`m_run.estado`). Every change of marks goes through `Marca`, so an item whose file is not
 * available is always stored as unmarked. `Abre` must run first, because it reads the exercise
 * year from the data module, and `EscolheMes` builds its dates and quoted date literals from that
 * year. The daily mode uses `selecao.DATA` for its one-day period. The monthly mode uses the
 * chosen month, or January for the budget item 0.
 */
#include "export/EscolhaExportacao.h"

#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/IniFile.h"

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kSecaoParam = QStringLiteral("PCEPB");

// Wraps text in single quotes, so `sDtIni` and `sDtFim` become quoted date literals that the run
// puts directly into its SQL.
QString aspas(const QString& t) { return u'\'' + t + u'\''; }

}  // namespace

EscolhaExportacao::EscolhaExportacao(ExportacaoSagres& run) : m_run(run) {}

// ---- Pre-selections ------------------------------------------------------------------------

std::array<bool, kTotalArquivos> EscolhaExportacao::PreSelecionados(PreSelecao situacao) {
  // Value-initialised, so any index that no item of `ItensArquivo` covers stays false.
  std::array<bool, kTotalArquivos> m{};
  for (const ItemArquivo& item : ItensArquivo())
    m[size_t(item.indice())] = item.marcadoEm(situacao);
  return m;
}

void EscolhaExportacao::AplicaPreSelecao(const std::array<bool, kTotalArquivos>& marcas) {
  for (int i = 0; i < kTotalArquivos; ++i) Marca(i, marcas[size_t(i)]);
}

// Returns false for an index out of range, or when marking an item that is not available; that
// item is stored as unmarked. Unmarking an in-range index always succeeds.
bool EscolhaExportacao::Marca(int indice, bool marcado) {
  if (indice < 0 || indice >= kTotalArquivos) return false;
  const bool disponivel = ItensArquivo()[indice].disponivel();
  m_run.selecao.marcados[size_t(indice)] = marcado && disponivel;
  return !marcado || disponivel;
}

void EscolhaExportacao::MarcarTodos() {
  // In January every item is marked. In other months, items that the `SoEmJaneiro` column
  // pre-selects are left unmarked.
  const bool janeiro = m_run.estado.mes() == u"01";
  std::array<bool, kTotalArquivos> m;
  for (const ItemArquivo& item : ItensArquivo())
    m[size_t(item.indice())] = janeiro || !item.marcadoEm(SoEmJaneiro);
  AplicaPreSelecao(m);
}

// An all-false array, so every item is unmarked.
void EscolhaExportacao::DesmarcarTodos() { AplicaPreSelecao({}); }

// ---- The window's controls -----------------------------------------------------------------

void EscolhaExportacao::Abre() {
  m_run.estado.EXERCICIO = m_run.dm().Cliente(QStringLiteral("MEXER"));
  const IniFile param(ArquivoTcepbParam());
  // A folder kept relative to the installation (a demo's) is the one inside the installation.
  const QString caminho = param.readString(kSecaoParam, QStringLiteral("CAMINHO"));
  // An empty folder stays empty instead of going through `CaminhoLocal`.
  m_run.selecao.caminho = caminho.isEmpty() ? caminho : CaminhoLocal(caminho);
  m_run.selecao.unidade = param.readString(kSecaoParam, QStringLiteral("UNIDADE"));
  m_run.dm().AbreEntidades();
  // The default day that `DefineDiario` falls back on when the daily mode is switched on.
  m_run.selecao.DATA = QDate::currentDate();
  AplicaPreSelecao(PreSelecaoMensal());
}

void EscolhaExportacao::Fecha(int percentualDivisor) {
  IniFile(ArquivoTcepbParam())
      .writeString(QStringLiteral("ZARID_2014"), QStringLiteral("PNLERRO"),
                   QString::number(percentualDivisor));
}

void EscolhaExportacao::EscolheMes(int item) {
  // An item outside 0..12 leaves no month chosen (-1), which `Precondicoes` stops on when the send
  // is not daily.
  if (item < 0 || item > 12) {
    m_run.selecao.mesItem = -1;
    return;
  }
  m_run.selecao.mesItem = item;
  const QString& exercicio = m_run.estado.EXERCICIO;
  // Item 0 is the budget choice: its period is January and it gets the budget pre-selection. Items
  // 1 to 12 are their own month.
  const int mes = item == 0 ? 1 : item;
  const int ano = exercicio.toInt();
  const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
  const int ultimo = Tdm::Retorna_ultimo_dia_mes(quint16(mes), quint16(ano));
  // For January `DtIni` is the 2nd, while the literal `sDtIni` below still names the 1st.
  m_run.estado.DtIni = QDate(ano, mes, mes == 1 ? 2 : 1);
  m_run.estado.DtFim = QDate(ano, mes, ultimo);
  // The literals are fixed-width 'dd.MM.yyyy' strings, and the run cuts its competence and file
  // prefix out of `sDtFim` by position. For item 2, `mm` is "02", `sDtIni` is '01.02.' plus the
  // exercise, and `sDtFim` starts with '28.' or '29.' depending on `Retorna_ultimo_dia_mes`.
  m_run.estado.sDtIni = aspas(QStringLiteral("01.") + mm + u'.' + exercicio);
  m_run.estado.sDtFim =
      aspas(QStringLiteral("%1.").arg(ultimo, 2, 10, QLatin1Char('0')) + mm + u'.' + exercicio);
  AplicaPreSelecao(item == 0 ? PreSelecaoOrcamento() : PreSelecaoMensal());
}

void EscolhaExportacao::DefineDiario(bool diario) {
  m_run.selecao.diario = diario;
  // A mode change clears the month, so a monthly send needs a month chosen again.
  m_run.selecao.mesItem = -1;
  if (diario) {
    AplicaPreSelecao(PreSelecaoDiaria());
    // Called after `diario` is set to true, so `DefineData` really sets the one-day period instead
    // of only storing the day.
    DefineData(m_run.selecao.DATA.isValid() ? m_run.selecao.DATA : QDate::currentDate());
  } else {
    AplicaPreSelecao(PreSelecaoMensal());
  }
}

void EscolhaExportacao::DefineData(const QDate& dia) {
  m_run.selecao.DATA = dia;
  // In monthly mode the day is only kept for later; the period stays the month's.
  if (!m_run.selecao.diario) return;
  m_run.estado.DtIni = m_run.estado.DtFim = dia;
  m_run.estado.sDtIni = aspas(dia.toString(QStringLiteral("dd.MM.yyyy")));
  m_run.estado.sDtFim = m_run.estado.sDtIni;
}

void EscolhaExportacao::EscolheEntidade(const EntidadeContabil& entidade, OrigemEntidade origem) {
  m_run.selecao.empresa = entidade.EMPRESA;
  // A non-blank court code becomes the managing unit and no warning is shown. Without one, the
  // unit keeps its value and the warning names the menu in the wording of the origin.
  if (!entidade.CODAUDESP.trimmed().isEmpty()) {
    m_run.selecao.unidade = entidade.CODAUDESP.trimmed();
    return;
  }
  const QString menu =
      origem == OrigemEntidade::Pesquisa
          ? QStringLiteral(
                "   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades "
                "Contábeis (KEPO - SAGRES)")
          : QStringLiteral(
                "   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades "
                "Contábeis (KEPO - SAGRES)");
  m_run.mensagens().Mostra(
      QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os "
                     "Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de "
                     "Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o "
                     "Menu:\r") +
          menu,
      kAtencao, IconeMensagem::Aviso);
}
