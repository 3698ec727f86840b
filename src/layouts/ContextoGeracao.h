#pragma once
// What a generator sees of the send it is part of: the choice the send was asked for, the run
// state it reads (period, dates, entity filter, managing unit, options, the year) and the data
// module, and a narrow face to report through — the status of its file, an error-list entry,
// progress, the waiting window and the cancel check.
//
// The export run (export/ExportacaoSagres.h) is the one implementation; the generators and the
// shared generator run (GeracaoLayout.h) know only this face.

#include <QDate>
#include <QString>
#include <array>

#include "base/Mensagem.h"
#include "layouts/ItensArquivo.h"

class Tdm;

// The state of a file in the run's status list.
enum class EstadoArquivo {
  Rejeitado = 0,   // written with errors: removed from the output folder
  Gravado = 1,     // written
  Gerando = 2,     // being filled
  SemDados = 3,    // the period has no data for it
  NaoGravado = 4,  // the run failed while writing it
};

// The choice the send was asked for (the export window's controls, or tcepb-export's options).
struct SelecaoExportacao {
  int mesItem = -1;  // cboMesSAGRES: 0 "01 - Orçamento", 1..12 the months; -1 nothing chosen
  bool diario = false;
  QDate DATA;       // the day of a daily send
  QString caminho;  // output folder (expected to end with a separator)
  QString unidade;  // managing unit
  QString empresa;  // accounting entity
  bool consolidado = false;
  bool validar = false;
  std::array<bool, kTotalArquivos> marcados{};

  bool marcado(Arquivo arquivo) const { return marcados[size_t(Indice(arquivo))]; }
};

// The run state the generators read.
struct EstadoExportacao {
  QString EXERCICIO;  // the exercise year of the installation, "2017"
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

class ContextoGeracao {
 public:
  SelecaoExportacao selecao;
  EstadoExportacao estado;

  virtual ~ContextoGeracao() = default;

  virtual Tdm& dm() = 0;

  // The status of the file ARQ (PREFIXO + file name): Gerando opens its row, the other states
  // close it.
  virtual void ESCREVE_ESTATUS(const QString& ARQ, EstadoArquivo CONDICAO) = 0;
  // An entry of the error list.
  virtual void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                            const QString& Solucao) = 0;
  // A generator stops its file before writing anything (its data are not ready): the message is
  // shown, the file gets no status row and is not left in the output folder, and the run goes
  // on with the next file.
  virtual void InterrompeArquivo(const QString& ARQ, const QString& texto, const QString& titulo,
                                 IconeMensagem icone) = 0;

  // Progress of the generator that is running.
  virtual void InicioRegistros(int total) = 0;
  virtual void AvancaRegistro() = 0;
  virtual void Legenda(const QString& texto) = 0;
  // The waiting window, while a generator waits on the server; `texto` empty: "Aguarde...".
  virtual void Aguarde(bool visivel, const QString& texto = {}) = 0;
  // A generator finished its file under the final name.
  virtual void ArquivoGravado(const QString& caminho, int linhas) = 0;
  // The cancel check at the end of each file: leaves the generator by an exception when the
  // person cancelled.
  virtual void VerificaCancelamento() = 0;

  // The six-digit managing-unit code of an entity (0: the managing-unit box).
  virtual QString CodigoUnidadeGestora(int entidade) = 0;

 protected:
  ContextoGeracao() = default;
  ContextoGeracao(const ContextoGeracao&) = delete;
  ContextoGeracao& operator=(const ContextoGeracao&) = delete;
};
