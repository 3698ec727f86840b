#include "export/ExportacaoSagres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "export/FormataCampos.h"
#include "export/TravaDiario.h"
#include "export/Verificacao.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "shell/Configuracao.h"
#include "shell/Regional.h"
#include "shell/TabelasTCE.h"
#include "shell/Tdm.h"

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");
const QString kSecaoParam = QStringLiteral("PCEPB");

QString aspas(const QString& t) { return u'\'' + t + u'\''; }

// A stop inside the run: leave the run (the closing step still follows).
struct Parada {
  ResultadoExportacao resultado;
};

}  // namespace

ExportacaoSagres::ExportacaoSagres(Tdm& dm, IMensagens& mensagens, IFrenteExportacao& frente)
    : m_dm(dm), m_mensagens(mensagens), m_frente(frente) {}

ExportacaoSagres::~ExportacaoSagres() = default;

// ---- Pre-selections ------------------------------------------------------------------------

std::array<bool, kTotalArquivos> ExportacaoSagres::PreSelecaoMensal() {
  std::array<bool, kTotalArquivos> m;
  m.fill(true);
  for (int i : {3, 8, 11, 12, 13, 14, 15, 16, 17, 37}) m[size_t(i)] = false;
  return m;
}

std::array<bool, kTotalArquivos> ExportacaoSagres::PreSelecaoOrcamento() {
  std::array<bool, kTotalArquivos> m{};
  for (int i : {0, 1, 2, 3}) m[size_t(i)] = true;
  return m;
}

std::array<bool, kTotalArquivos> ExportacaoSagres::PreSelecaoDiaria() {
  std::array<bool, kTotalArquivos> m{};
  for (int i : {11, 12, 13, 14, 15, 16, 17, 37}) m[size_t(i)] = true;
  return m;
}

void ExportacaoSagres::AplicaPreSelecao(const std::array<bool, kTotalArquivos>& marcas) {
  for (int i = 0; i < kTotalArquivos; ++i) Marca(i, marcas[size_t(i)]);
}

bool ExportacaoSagres::Marca(int indice, bool marcado) {
  if (indice < 0 || indice >= kTotalArquivos) return false;
  const bool disponivel = bool(ItensArquivo()[indice].gerador);
  selecao.marcados[size_t(indice)] = marcado && disponivel;
  return !marcado || disponivel;
}

void ExportacaoSagres::MarcarTodos() {
  std::array<bool, kTotalArquivos> m;
  m.fill(true);
  if (estado.mes() != u"01")
    for (int i : {0, 10, 30}) m[size_t(i)] = false;
  AplicaPreSelecao(m);
}

void ExportacaoSagres::DesmarcarTodos() { AplicaPreSelecao({}); }

// ---- The window's controls -----------------------------------------------------------------

void ExportacaoSagres::Abre() {
  EXERCICIO = m_dm.Cliente(QStringLiteral("MEXER"));
  const IniFile param(ArquivoTcepbParam());
  selecao.caminho = param.readString(kSecaoParam, QStringLiteral("CAMINHO"));
  selecao.unidade = param.readString(kSecaoParam, QStringLiteral("UNIDADE"));
  m_dm.AbreEntidades();
  selecao.DATA = QDate::currentDate();
  AplicaPreSelecao(PreSelecaoMensal());
}

void ExportacaoSagres::Fecha(int percentualDivisor) {
  IniFile(ArquivoTcepbParam())
      .writeString(QStringLiteral("ZARID_2014"), QStringLiteral("PNLERRO"),
                   QString::number(percentualDivisor));
}

void ExportacaoSagres::EscolheMes(int item) {
  if (item < 0 || item > 12) {
    selecao.mesItem = -1;
    return;
  }
  selecao.mesItem = item;
  const int mes = item == 0 ? 1 : item;
  const int ano = EXERCICIO.toInt();
  const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
  const int ultimo = Tdm::Retorna_ultimo_dia_mes(quint16(mes), quint16(ano));
  estado.DtIni = QDate(ano, mes, mes == 1 ? 2 : 1);
  estado.DtFim = QDate(ano, mes, ultimo);
  estado.sDtIni = aspas(QStringLiteral("01.") + mm + u'.' + EXERCICIO);
  estado.sDtFim = aspas(QStringLiteral("%1.").arg(ultimo, 2, 10, QLatin1Char('0')) + mm + u'.' +
                        EXERCICIO);
  AplicaPreSelecao(item == 0 ? PreSelecaoOrcamento() : PreSelecaoMensal());
}

void ExportacaoSagres::DefineDiario(bool diario) {
  selecao.diario = diario;
  selecao.mesItem = -1;
  if (diario) {
    AplicaPreSelecao(PreSelecaoDiaria());
    DefineData(selecao.DATA.isValid() ? selecao.DATA : QDate::currentDate());
  } else {
    AplicaPreSelecao(PreSelecaoMensal());
  }
}

void ExportacaoSagres::DefineData(const QDate& dia) {
  selecao.DATA = dia;
  if (!selecao.diario) return;
  estado.DtIni = estado.DtFim = dia;
  estado.sDtIni = aspas(dia.toString(QStringLiteral("dd.MM.yyyy")));
  estado.sDtFim = estado.sDtIni;
}

// ---- The entity box ------------------------------------------------------------------------

std::optional<EntidadeContabil> ExportacaoSagres::LocalizaEntidade(const QString& empresa) {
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

void ExportacaoSagres::EscolheEntidade(const EntidadeContabil& entidade, OrigemEntidade origem) {
  selecao.empresa = entidade.EMPRESA;
  if (!entidade.CODAUDESP.trimmed().isEmpty()) {
    selecao.unidade = entidade.CODAUDESP.trimmed();
    return;
  }
  const QString menu =
      origem == OrigemEntidade::Pesquisa
          ? QStringLiteral("   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades "
                           "Contábeis (KEPO - SAGRES)")
          : QStringLiteral("   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades "
                           "Contábeis (KEPO - SAGRES)");
  m_mensagens.Mostra(QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os "
                                    "Relacionamentos da \"Unidade Gestora\"\rEstão Corretos e de "
                                    "Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o "
                                    "Menu:\r") +
                         menu,
                     kAtencao, IconeMensagem::Aviso);
}

// ---- Reports of the generators -------------------------------------------------------------

namespace {

// Lines of an output file; a file that is missing or cannot be read has none.
int linhasDoArquivo(const QString& caminho) {
  try {
    return ContaLinhas(caminho);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void ExportacaoSagres::PreencheLinha(LinhaStatus& linha, const QString& caminho) {
  linha.linhas = QString::number(linhasDoArquivo(caminho));
  linha.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  linha.tamanho = TamanhoArquivo(caminho);
  linha.caminho = caminho;
}

void ExportacaoSagres::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO) {
  const QString p = selecao.caminho + ARQ;
  if (CONDICAO == u"2") {
    LinhaStatus l;
    l.ARQ = ARQ;
    l.estado = CONDICAO;
    m_status.append(l);
    estado.ilst = int(m_status.size()) - 1;
    m_frente.StatusAdicionado(l);
    m_frente.Respira();
    return;
  }
  if (estado.ilst < 0 || estado.ilst >= m_status.size()) return;
  LinhaStatus& l = m_status[estado.ilst];
  if (CONDICAO == u"0") {
    if (linhasDoArquivo(p) > 0) PreencheLinha(l, p);
    // A rejected file never stays in the output folder; its row shows it was rejected.
    l.estado = CONDICAO;
    if (QFileInfo::exists(p)) QFile::remove(p);
  } else if (CONDICAO == u"3") {
    l.estado = CONDICAO;
  } else if (linhasDoArquivo(p) < 1) {
    l.estado = QStringLiteral("3");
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
  if (!m_erros.Adiciona(e)) return;
  estado.HOUVE_ERRO = true;
  const QString pnl =
      IniFile(ArquivoTcepbParam()).readString(QStringLiteral("ZARID"), QStringLiteral("PNLERRO"));
  bool ok = false;
  const int n = pnl.toInt(&ok);
  m_frente.ErroAdicionado(e, (!pnl.isEmpty() && pnl != u"99" && ok) ? n : 70);
}

void ExportacaoSagres::InicioRegistros(int total) {
  m_parte = 0;
  m_totalParte = total;
  m_frente.ProgressoParte(0, total);
}

void ExportacaoSagres::AvancaRegistro() { m_frente.ProgressoParte(++m_parte, m_totalParte); }

void ExportacaoSagres::Legenda(const QString& texto) { m_frente.Legenda(texto); }

void ExportacaoSagres::VerificaCancelamento() {
  m_frente.ProgressoTodos(++m_todos, m_totalTodos);
  m_frente.Respira();
  if (estado.Parar) throw CancelamentoExportacao();
}

QString ExportacaoSagres::CodigoUnidadeGestora(int entidade) {
  if (!m_gestoras) m_gestoras = std::make_unique<UnidadesGestoras>(m_dm.Conexao);
  return ::CodigoUnidadeGestora(entidade, *m_gestoras, selecao.unidade);
}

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

bool ExportacaoSagres::Para(const QString& texto, const QString& titulo, IconeMensagem icone,
                            CampoFoco foco) {
  m_mensagens.Mostra(texto, titulo, icone);
  if (foco != CampoFoco::Nenhum) m_frente.Foco(foco);
  return false;
}

bool ExportacaoSagres::ValidaSelecao() { return SelecaoAceita(); }

bool ExportacaoSagres::SelecaoAceita() {
  // The entity: a number of a registered entity (an empty box is the precondition's own stop).
  const QString empresa = selecao.empresa.trimmed();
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
  // The managing unit: some entity must be related to it (an empty box is the precondition's own
  // stop).
  const QString unidade = selecao.unidade.trimmed();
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
  if (selecao.diario && (!estado.DtIni.isValid() || QString::number(estado.DtIni.year()) != EXERCICIO))
    return Para(QStringLiteral("A Data ") + estado.DtIni.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" Não Pertence ao Exercício ") + EXERCICIO + u'!',
                kAtencao, IconeMensagem::Informacao, CampoFoco::Data);
  // The folder is kept in the module's settings file (Windows-1252): a name it cannot hold would
  // be saved as something else.
  if (!cp1252::canEncode(selecao.caminho))
    return Para(QStringLiteral("A Pasta de Saída \"") + selecao.caminho +
                    QStringLiteral("\" Contém Caracteres que o Sistema Não Aceita!\rEscolha Outra "
                                   "Pasta."),
                kAtencao, IconeMensagem::Informacao, CampoFoco::Pasta);
  return true;
}

bool ExportacaoSagres::Precondicoes() {
  // 2. A period.
  if (selecao.mesItem < 0 && !selecao.diario)
    return Para(QStringLiteral("Escolha o Mês de Referência !"), kAtencao,
                IconeMensagem::Informacao, CampoFoco::Mes);
  if (!SelecaoAceita()) return false;

  // 3.
  m_frente.FechaSelecaoArquivos();

  // 4. A new error list.
  QFile::remove(ArquivoLogErros());
  m_erros.Limpa();
  m_erros.Salva(ArquivoLogErros());
  m_frente.ErrosLimpos();

  // 5. The court's sub-element table.
  const QString tabelas = CaminhoLocal(CaminhoSistema(QStringLiteral("TD")));
  if (!QFileInfo::exists(CaminhoTabelaTCE(tabelas, TabelaTCE::SubelementoDespesa)))
    return Para(QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros "
                               "que não foi encontrado!\rAtualize o sistema baixando o módulo: "
                               "\"KEPO - Auxiliares (Tabdef)\""),
                kInterrompido, IconeMensagem::Aviso);

  // 6. Payments not split over commitments.
  {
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

  // 7. The year.
  if (EXERCICIO.size() != 4)
    return Para(QStringLiteral("O Exercício (") + EXERCICIO + QStringLiteral(") não é Válido!"),
                kAtencao, IconeMensagem::Informacao);

  // 8. The entity.
  if (EstaVazio(selecao.empresa))
    return Para(QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!"), kAtencao,
                IconeMensagem::Informacao, CampoFoco::Entidade);

  // 9. Budget units without a court code.
  {
    const QVariant tot = m_dm.Conexao.scalar(QStringLiteral(
        "SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON D.CODLO "
        "  = T.CODLO    INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.EXTRA = 'N') "
        "AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) AND T.CODAUDESP IS NULL"));
    if (tot.toLongLong() >= 1)
      return Para(QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está "
                                 "Completo!\rAcesse o Menu \"Relacionamento das Tabelas\" > "
                                 "\"Relacionamento das Unidades Orçamentárias (KEPO - SAGRES)\""),
                  kInterrompido, IconeMensagem::Aviso);
  }

  // 10. January: the registers that existed at the start of the year go with January.
  if (estado.mes() == u"01") {
    for (const char* tabela : {"DESDIS", "DESCON", "CONPLA_KEPO"})
      m_dm.Conexao.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = '01.01.")
                               .arg(QLatin1String(tabela)) +
                           EXERCICIO + u'\'');
  }

  // 11.
  m_frente.Gerando(true);

  // 12.
  estado.TipoNEMPG =
      m_dm.Conexao
          .scalar(QStringLiteral(
              "SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"))
          .toString();
  IniFile param(ArquivoTcepbParam());
  estado.ENTE_TRANSFERIDOR = param.readString(kSecaoParam, QStringLiteral("ENTE_TRANS"));
  param.writeString(kSecaoParam, QStringLiteral("CAMINHO"), selecao.caminho);
  param.writeString(kSecaoParam, QStringLiteral("UNIDADE"), selecao.unidade);

  // 13. The entities of the managing unit (integers read back from the database).
  estado.EMPRESAS_UG.clear();
  if (selecao.unidade.trimmed().isEmpty())
    return Para(QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!"), kAtencao,
                IconeMensagem::Informacao, CampoFoco::Unidade);
  {
    fb::Query q(m_dm.Conexao, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ?"));
    q.bind(0, selecao.unidade.trimmed());
    q.open();
    QStringList empresas;
    while (q.next()) empresas << QString::number(q.value(0).toLongLong());
    estado.EMPRESAS_UG = empresas.join(u',');
  }

  // 14. Period, prefix and path.
  estado.zeros = QStringLiteral("000000");
  estado.TipoGeracao = QStringLiteral("1");
  m_todos = 0;
  m_frente.ProgressoTodos(0, 0);
  estado.COMPETENCIA = TiraPontos(estado.sDtFim.mid(3, 8));
  estado.PREFIXO = selecao.unidade + (selecao.diario ? TiraPontos(estado.sDtFim.mid(1, 10))
                                                     : TiraPontos(estado.sDtFim.mid(4, 7)));
  estado.CaminhoTXT = selecao.caminho + estado.PREFIXO;
  m_frente.Respira();
  if (estado.Parar) {
    m_mensagens.Mostra(QStringLiteral("Operação Cancelada!!"), kAtencao, IconeMensagem::Informacao);
    throw Parada{ResultadoExportacao::Cancelada};
  }

  // 15.
  estado.PREFEITURA =
      m_dm.Conexao.scalar(QStringLiteral("select tipo from tabempresa where empresa = ?"),
                          {selecao.empresa.trimmed()})
          .toString()
          .trimmed() == u"1";

  // 16. The checks before a monthly export.
  int marcados = 0;
  bool soCadastros = true;
  for (int i = 0; i < kTotalArquivos; ++i)
    if (selecao.marcados[size_t(i)]) {
      ++marcados;
      if (i != 32 && i != 33) soCadastros = false;
    }
  if (!selecao.diario && selecao.mesItem != 0) {
    m_frente.Aguarde(true);
    Verificacao verificacao(m_dm.Conexao);
    verificacao.apenas_contabil = marcados > 0 && soCadastros;
    const bool problemas = verificacao.verificacao_inicial(estado.mes(), estado.sDtFim,
                                                           selecao.empresa, selecao.diario,
                                                           m_mensagens);
    m_frente.Aguarde(false);
    if (problemas) {
      m_frente.MostraVerificacao(verificacao.Memo);
      // A database failure is not a disagreement of the figures: the run reports it as such.
      if (verificacao.falhaDeBanco) throw Parada{ResultadoExportacao::FalhaBanco};
      return false;
    }
  }
  return true;
}

void ExportacaoSagres::Fechamento() {
  m_frente.ProgressoParte(m_totalParte, m_totalParte);
  m_frente.ProgressoTodos(m_totalTodos, m_totalTodos);
  m_frente.Legenda(QString());
  m_frente.Gerando(false);
}

ResultadoExportacao ExportacaoSagres::GeraArquivos() {
  // 1.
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
  // A folder typed without its final separator is still the folder the files go into.
  selecao.caminho = PastaComSeparador(selecao.caminho);
  // The managing-unit codes as they are now (a mapping changed since the last run counts).
  m_gestoras.reset();

  ResultadoExportacao resultado = ResultadoExportacao::Interrompida;
  try {
    if (!Precondicoes()) {
      Fechamento();
      return ResultadoExportacao::Interrompida;
    }

    // 17. Generation.
    QVector<int> marcados;
    for (int i = 0; i < kTotalArquivos; ++i)
      if (selecao.marcados[size_t(i)] && ItensArquivo()[i].gerador) marcados << i;
    if (marcados.isEmpty()) {
      m_mensagens.Mostra(QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"), kAtencao,
                         IconeMensagem::Aviso);
      m_frente.AbreSelecaoArquivos();
      Fechamento();
      return ResultadoExportacao::Interrompida;
    }
    m_totalTodos = int(marcados.size());
    m_frente.ProgressoTodos(0, m_totalTodos);
    bool cancelada = false;
    try {
      for (int i : marcados) ItensArquivo()[i].gerador(*this);
    } catch (const CancelamentoExportacao&) {
      cancelada = true;
    }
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
    m_erros.Salva(ArquivoLogErros());
    if (!selecao.diario)
      TRAVA_DIARIO(m_dm.Conexao, estado.sDtFim, selecao.marcados[11], selecao.marcados[13],
                   selecao.empresa.trimmed(), selecao.diario);
  } catch (const Parada& p) {
    Fechamento();
    return p.resultado;
  } catch (...) {
    // The file being written when the run failed was not written: its row says so (an earlier
    // file of that name stays as it was), the rows before it are the files this run wrote.
    if (estado.ilst >= 0 && estado.ilst < m_status.size() && m_status[estado.ilst].estado == u"2") {
      m_status[estado.ilst].estado = QStringLiteral("4");
      m_frente.StatusAlterado(estado.ilst, m_status[estado.ilst]);
    }
    try {
      m_erros.Salva(ArquivoLogErros());
    } catch (...) {
    }
    Fechamento();
    throw;
  }
  // 18.
  Fechamento();
  return resultado;
}
