#pragma once
// tcepb-export: the export run without windows, for scripted monthly sends.
//
//   tcepb-export [--programa DIR] (--mes MM | --orcamento | --dia DD/MM/AAAA) --entidade N
//                [--unidade UUUUUU] --saida DIR [--arquivos LISTA | --todos]
//                [--consolidado] [--validar] [--pdf-erros ARQUIVO]
//
// Exit status: 0 all files written or without data; 1 at least one file rejected for errors;
// 2 a precondition or a check stopped the run, or a file stopped before its data (it is named
// in the output as INTERROMPIDO; the other files were generated); 3 configuration or database
// failure (also bad arguments); 4 cancelled (Ctrl-C is the cancel button).

#include <QString>
#include <QStringList>
#include <functional>

#include "layouts/ItensArquivo.h"

enum SaidaExportacao {
  kSaidaOk = 0,
  kSaidaRejeitados = 1,
  kSaidaInterrompida = 2,
  kSaidaConfiguracao = 3,
  kSaidaCancelada = 4,
  // Another send was numbering the same period's journal for longer than the wait allows.
  kSaidaNumeracaoOcupada = 5,
};

struct OpcoesExportacao {
  QString programa;
  int mesItem = -1;  // 0 "01 - Orçamento", 1..12
  bool diario = false;
  QString dia;       // DD/MM/AAAA
  QString entidade;
  QString unidade;
  QString saida;
  QList<Arquivo> arquivos;  // empty: the pre-selection of the period
  bool todos = false;
  bool consolidado = false;
  bool validar = false;
  QString pdfErros;
};

// Parses the arguments (without the program name); false with a message in `erro`.
bool LeOpcoesExportacao(const QStringList& argumentos, OpcoesExportacao* opcoes, QString* erro);

// Why a file cannot be written at `arquivo` (a missing folder, no permission); empty when it can.
QString ProblemaDoArquivoDeSaida(const QString& arquivo);

// File numbers as the list shows them ("1,3,12-17") to the files, in the order given.
bool LeListaArquivos(const QString& lista, QList<Arquivo>* arquivos, QString* erro);

class ListaErros;
class Tdm;

// Renders the error list of the run to a PDF file (provided by the report module).
using ImpressoraErros = std::function<void(const ListaErros& erros, Tdm& dm,
                                           const QString& exercicio, const QString& pdf)>;

// Runs the export as the options say, printing to standard output and standard error.
int ExecutaExportacao(const OpcoesExportacao& opcoes, const ImpressoraErros& imprimeErros = {});
