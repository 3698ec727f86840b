#pragma once
// The export run: preconditions, the checks before a monthly export, the generators in the fixed
// order of the file list, the status list of generated files, the error list, the final message
// and the journal lock. It is the context every generator runs in (layouts/ContextoGeracao.h).
//
// The export window and tcepb-export are two faces of this one engine: they make their choice
// through EscolhaExportacao (export/EscolhaExportacao.h) and show what the run reports through
// IFrenteExportacao and IMensagens.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/Mensagem.h"
#include "export/ListaErros.h"
#include "layouts/ContextoGeracao.h"

class Tdm;
class TravaNumeracao;
class UnidadesGestoras;

// One row of the status list.
struct LinhaStatus {
  QString ARQ;      // PREFIXO + file name: the status key and the row's caption
  EstadoArquivo estado = EstadoArquivo::Gerando;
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
  // The send waits for another one that numbers the same period: `texto` says so. The window
  // shows it in its waiting window; a terminal prints it once.
  virtual void Esperando(const QString& texto) { Aguarde(true, texto); }
  // The checks found problems: show them (the checks window, modally).
  virtual void MostraVerificacao(const QStringList& memo) { Q_UNUSED(memo); }
  // "Imprimir Erros" shown or hidden; "Gerar Arquivos" enabled or not.
  virtual void ImprimirErrosVisivel(bool visivel) { Q_UNUSED(visivel); }
  virtual void Gerando(bool gerando) { Q_UNUSED(gerando); }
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
  // Another send was numbering the same period's journal and did not finish within the wait
  // (the setting ESPERA_NUMERACAO): nothing was generated.
  NumeracaoOcupada,
};

// A cancellation raised by a generator after the cancel button (seen between files).
class CancelamentoExportacao : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelado"; }
};

class ExportacaoSagres : public ContextoGeracao {
 public:
  ExportacaoSagres(Tdm& dm, IMensagens& mensagens, IFrenteExportacao& frente);
  ~ExportacaoSagres() override;

  // The entity typed in the entity box (a bound parameter); nothing when the text is not an
  // entity number or no entity has it.
  std::optional<EntidadeContabil> LocalizaEntidade(const QString& empresa);

  // The selection's own checks (entity, managing unit, day, folder), with their messages; a
  // front end may call it before it prepares anything for the run (GeraArquivos calls it too).
  bool ValidaSelecao();

  // "Gerar Arquivos". Database or file errors of a generator propagate after the closing step
  // (the export file writer removes the file it did not finish).
  ResultadoExportacao GeraArquivos();

  // "Cancelar": the run stops after the current file.
  void Cancela() { estado.Parar = true; }

  // What the generators report (ContextoGeracao).
  Tdm& dm() override { return m_dm; }
  void ESCREVE_ESTATUS(const QString& ARQ, EstadoArquivo CONDICAO) override;
  void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                    const QString& Solucao) override;
  // Besides what the context says: the run's display starts over — ARQUIVOEXPORTAR, HOUVE_ERRO
  // and Parar cleared, the status list emptied, both progress bars at 0, the caption cleared,
  // "Imprimir Erros" hidden — and the run ends as ArquivoInterrompido (unless cancelled).
  void InterrompeArquivo(const QString& ARQ, const QString& texto, const QString& titulo,
                         IconeMensagem icone) override;
  void InicioRegistros(int total) override;
  void AvancaRegistro() override;
  void Legenda(const QString& texto) override;
  void Aguarde(bool visivel, const QString& texto = {}) override { m_frente.Aguarde(visivel, texto); }
  void ArquivoGravado(const QString& caminho, int linhas) override {
    m_frente.ArquivoGravado(caminho, linhas);
  }
  // Raises CancelamentoExportacao after "Cancelar".
  void VerificaCancelamento() override;
  QString CodigoUnidadeGestora(int entidade) override;

  // The status keys (PREFIXO + file name) of the files stopped in the last run, in order.
  const QStringList& ArquivosInterrompidos() const { return m_interrompidos; }

  IMensagens& mensagens() { return m_mensagens; }
  const QVector<LinhaStatus>& Status() const { return m_status; }
  const ListaErros& Erros() const { return m_erros; }

  // The size text of a status row: KB with up to two decimals, "1 Kb" when the file is missing.
  static QString TamanhoArquivo(const QString& caminho);
  // A managing-unit code as the court has them: one to six digits (spaces around are ignored).
  static constexpr int kDigitosUnidadeGestora = 6;
  static bool UnidadeGestoraValida(const QString& unidade);

 private:
  bool Precondicoes();
  // A send that numbers the journal (the financial journal file is marked) holds the numbering
  // of its period until it ends, waiting while another send holds it.
  void ReservaNumeracao();
  // The selection as typed, refused before the run writes or saves anything: an entity that is
  // not a number or not registered, a managing unit no entity is related to, a day outside the
  // exercise, an output folder the settings file cannot hold.
  bool SelecaoAceita();
  void Fechamento();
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
  std::unique_ptr<TravaNumeracao> m_travaNumeracao;
  int m_todos = 0, m_totalTodos = 0, m_parte = 0, m_totalParte = 0;
};
