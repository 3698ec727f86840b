#pragma once
// The export run: the selection (month or day, entity, managing unit, folder, files), the run
// state every layout generator reads, the status list of generated files, the error list, and
// the run itself — preconditions, the checks before a monthly export, the generators in the
// fixed order of the file list, the final message and the journal lock.
//
// The export window and tcepb-export are two faces of this one engine: they show what it
// reports through IFrenteExportacao and IMensagens.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "export/ListaErros.h"
#include "shell/Mensagem.h"

class Tdm;
class UnidadesGestoras;
class ExportacaoSagres;

constexpr int kTotalArquivos = 41;

// A generator writes one file; it reads the run state and reports through the run.
using Gerador = std::function<void(ExportacaoSagres&)>;

struct ItemArquivo {
  int indice;         // 0 to 40
  QString legenda;    // "12. Empenhos"
  QString nome;       // generator name, e.g. "Empenhos"
  Gerador gerador;    // empty while the file is not part of the module yet
};

// The fixed file list, in the order the run calls the generators.
const QVector<ItemArquivo>& ItensArquivo();

// One row of the status list.
struct LinhaStatus {
  QString ARQ;      // PREFIXO + file name: the status key and the row's caption
  // "2" being filled, "1" written, "0" rejected, "3" no data, "4" not written (the run failed
  // while writing it)
  QString estado;
  QString linhas;   // sub-items, filled once the file is done
  QString data;
  QString tamanho;  // "1,5 Kb"
  QString caminho;  // output folder + ARQ
};

// An accounting entity as the entity box shows it.
struct EntidadeContabil {
  QString EMPRESA;
  QString NOME;
  QString CODAUDESP;  // the court's managing-unit code; empty when not mapped
};

// How an entity reached the entity box: chosen in the search window or typed (leaving the box).
enum class OrigemEntidade { Pesquisa, Digitada };

// Parts of the window the run puts the focus on after a message.
enum class CampoFoco { Mes, Data, Entidade, Unidade, Pasta, Nenhum };

// What the run tells the one who shows it.
class IFrenteExportacao {
 public:
  virtual ~IFrenteExportacao() = default;
  virtual void StatusLimpo() {}
  virtual void StatusAdicionado(const LinhaStatus& linha) { Q_UNUSED(linha); }
  virtual void StatusAlterado(int indice, const LinhaStatus& linha) {
    Q_UNUSED(indice);
    Q_UNUSED(linha);
  }
  virtual void ErroAdicionado(const EntradaErro& entrada, int percentualDivisor) {
    Q_UNUSED(entrada);
    Q_UNUSED(percentualDivisor);
  }
  virtual void ErrosLimpos() {}
  virtual void Legenda(const QString& texto) { Q_UNUSED(texto); }  // lblStatus
  // A file of the run is complete under its final name (before its status decides whether it
  // stays: a rejected file is removed next).
  virtual void ArquivoGravado(const QString& caminho, int linhas) {
    Q_UNUSED(caminho);
    Q_UNUSED(linhas);
  }
  virtual void ProgressoParte(int posicao, int maximo) {
    Q_UNUSED(posicao);
    Q_UNUSED(maximo);
  }
  virtual void ProgressoTodos(int posicao, int maximo) {
    Q_UNUSED(posicao);
    Q_UNUSED(maximo);
  }
  // Lets the window process pending events (the cancel button is seen here).
  virtual void Respira() {}
  virtual void Foco(CampoFoco campo) { Q_UNUSED(campo); }
  virtual void AbreSelecaoArquivos() {}
  virtual void FechaSelecaoArquivos() {}
  // The waiting window; `texto` empty: "Aguarde...".
  virtual void Aguarde(bool visivel, const QString& texto = {}) {
    Q_UNUSED(visivel);
    Q_UNUSED(texto);
  }
  // The checks found problems: show them (the checks window, modally).
  virtual void MostraVerificacao(const QStringList& memo) { Q_UNUSED(memo); }
  // "Imprimir Erros" shown or hidden; "Gerar Arquivos" enabled or not.
  virtual void ImprimirErrosVisivel(bool visivel) { Q_UNUSED(visivel); }
  virtual void Gerando(bool gerando) { Q_UNUSED(gerando); }
};

// The selection held by the window's controls.
struct SelecaoExportacao {
  int mesItem = -1;  // cboMesSAGRES: 0 "01 - Orçamento", 1..12 the months; -1 nothing chosen
  bool diario = false;
  QDate DATA;        // the day of a daily send
  QString caminho;   // output folder (expected to end with a separator)
  QString unidade;   // managing unit
  QString empresa;   // accounting entity
  bool consolidado = false;
  bool validar = false;
  std::array<bool, kTotalArquivos> marcados{};
};

// The run state the generators read.
struct EstadoExportacao {
  QDate DtIni, DtFim;
  QString sDtIni, sDtFim;  // 'dd.mm.yyyy', apostrophes included
  QString COMPETENCIA, PREFIXO, CaminhoTXT;
  QString zeros = QStringLiteral("000000");
  QString TipoNEMPG, TipoGeracao, ENTE_TRANSFERIDOR;
  bool PREFEITURA = false;
  bool ARQUIVOEXPORTAR = false;
  bool Parar = false;
  QString FILTRO_EMPRESA, FILTRO_EMPRESA_IN, FILTRA_DATA, CODIGO_REC, CODIGO_DEP;
  QString EMPRESAS_UG;
  bool HOUVE_ERRO = false;
  int ilst = -1;  // status row of the file being generated
  // The month of the period: characters 5 and 6 of sDtIni.
  QString mes() const { return sDtIni.mid(4, 2); }
};

// How a run ended (tcepb-export turns it into its exit status).
enum class ResultadoExportacao {
  Interrompida,  // a precondition or a check stopped it; nothing was generated
  Sucesso,       // files written (or without data)
  ComErros,      // at least one file rejected for errors
  NadaExportado, // no generator found a record
  Cancelada,     // the user cancelled
  FalhaBanco,    // the database failed during the checks: nothing was generated
  // A file stopped before its data (items without their court relationship): the other files
  // were generated, but the send is not complete.
  ArquivoInterrompido,
};

// A cancellation raised by a generator after the cancel button (seen between files).
class CancelamentoExportacao : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelado"; }
};

class ExportacaoSagres {
 public:
  ExportacaoSagres(Tdm& dm, IMensagens& mensagens, IFrenteExportacao& frente);
  ~ExportacaoSagres();

  // Opening the window: year, folder and managing unit of the last run, the data module's
  // entity list reopened, the monthly pre-selection.
  void Abre();
  // Closing the window: the splitter percent is kept in the module's INI file.
  void Fecha(int percentualDivisor);

  // The window's controls changed.
  void EscolheMes(int item);
  void DefineDiario(bool diario);
  void DefineData(const QDate& dia);
  void MarcarTodos();
  void DesmarcarTodos();
  // Marks an item; an item whose file is not part of the module cannot be marked.
  bool Marca(int indice, bool marcado);

  // The entity typed in the entity box (a bound parameter); nothing when the text is not an
  // entity number or no entity has it.
  std::optional<EntidadeContabil> LocalizaEntidade(const QString& empresa);
  // An entity goes into the entity box: the managing unit becomes its court code; without one,
  // the warning about the entity mapping is shown (its menu path as the origin words it).
  void EscolheEntidade(const EntidadeContabil& entidade, OrigemEntidade origem);

  // The selection's own checks (entity, managing unit, day, folder), with their messages; a
  // front end may call it before it prepares anything for the run (GeraArquivos calls it too).
  bool ValidaSelecao();

  // "Gerar Arquivos". Database or file errors of a generator propagate after the closing step
  // (the export file writer removes the file it did not finish).
  ResultadoExportacao GeraArquivos();

  // "Cancelar": the run stops after the current file.
  void Cancela() { estado.Parar = true; }

  // Reported by the generators.
  void ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO);
  void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                    const QString& Solucao);
  // A generator stops its file before writing anything (its data are not ready): the message is
  // shown, and the run's display starts over — ARQUIVOEXPORTAR, HOUVE_ERRO and Parar cleared,
  // the status list emptied, both progress bars at 0, the caption cleared, "Imprimir Erros"
  // hidden. The file gets no status row and is not left in the output folder; the run goes on
  // with the next file and ends as ArquivoInterrompido (unless cancelled).
  void InterrompeArquivo(const QString& ARQ, const QString& texto, const QString& titulo,
                         IconeMensagem icone);
  // The status keys (PREFIXO + file name) of the files stopped in the last run, in order.
  const QStringList& ArquivosInterrompidos() const { return m_interrompidos; }

  // Progress of the generator that is running.
  void InicioRegistros(int total);
  void AvancaRegistro();
  void Legenda(const QString& texto);
  // The waiting window, while a generator waits on the server.
  void Aguarde(bool visivel, const QString& texto = {}) { m_frente.Aguarde(visivel, texto); }
  // A generator finished its file under the final name.
  void ArquivoGravado(const QString& caminho, int linhas) { m_frente.ArquivoGravado(caminho, linhas); }
  // The cancel check at the end of each file: raises CancelamentoExportacao.
  void VerificaCancelamento();

  // The six-digit managing-unit code of an entity (0: the managing-unit box).
  QString CodigoUnidadeGestora(int entidade);

  Tdm& dm() { return m_dm; }
  IMensagens& mensagens() { return m_mensagens; }
  const QVector<LinhaStatus>& Status() const { return m_status; }
  const ListaErros& Erros() const { return m_erros; }

  SelecaoExportacao selecao;
  EstadoExportacao estado;

  // The size text of a status row: KB with up to two decimals, "1 Kb" when the file is missing.
  static QString TamanhoArquivo(const QString& caminho);
  // A managing-unit code as the court has them: one to nine digits (spaces around are ignored).
  static bool UnidadeGestoraValida(const QString& unidade);
  // The pre-selection of a situation.
  static std::array<bool, kTotalArquivos> PreSelecaoMensal();
  static std::array<bool, kTotalArquivos> PreSelecaoOrcamento();
  static std::array<bool, kTotalArquivos> PreSelecaoDiaria();

 private:
  bool Precondicoes();
  // The selection as typed, refused before the run writes or saves anything: an entity that is
  // not a number or not registered, a managing unit no entity is related to, a day outside the
  // exercise, an output folder the settings file cannot hold.
  bool SelecaoAceita();
  void Gera();
  void Fechamento();
  void AplicaPreSelecao(const std::array<bool, kTotalArquivos>& marcas);
  bool Para(const QString& texto, const QString& titulo, IconeMensagem icone,
            CampoFoco foco = CampoFoco::Nenhum);
  void PreencheLinha(LinhaStatus& linha, const QString& caminho);
  QString ArquivoLogErros() const;

  Tdm& m_dm;
  IMensagens& m_mensagens;
  IFrenteExportacao& m_frente;
  ListaErros m_erros;
  QVector<LinhaStatus> m_status;
  QStringList m_interrompidos;
  std::unique_ptr<UnidadesGestoras> m_gestoras;
  int m_todos = 0, m_totalTodos = 0, m_parte = 0, m_totalParte = 0;
};
