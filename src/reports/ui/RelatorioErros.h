#pragma once
// The printed error list of an export run: the installation and the year in the page header,
// the entries grouped by file tag and, inside, by record key, each with its error and the
// guidance text that names where to correct it.

#include <QDate>
#include <QString>

#include "reports/ui/RelatorioBandas.h"

class ListaErros;
class QWidget;
class Tdm;

struct CabecalhoRelatorioErros {
  QString exercicio;  // the run's exercise year
  QString nome;       // CADCLI CLNT1
  QString endereco;   // CADCLI ENDERE
  QString cnpj;       // CADCLI CGC
  QDate data;         // print date
};

// The installation record of the data module and the run's exercise year, printed today.
CabecalhoRelatorioErros CabecalhoErros(Tdm& dm, const QString& exercicio);

// The report over the error list. Entries of one tag come together (tags and, inside a tag,
// keys in the order they first appear in the list).
RelatorioBandas RelatorioErros(const ListaErros& erros, const CabecalhoRelatorioErros& cabecalho);

// The error list as a PDF file (tcepb-export --pdf-erros).
void ImprimeErrosPdf(const ListaErros& erros, Tdm& dm, const QString& exercicio,
                     const QString& pdf);
// The error list in the print preview ("Imprimir Erros").
void VisualizaErros(const ListaErros& erros, Tdm& dm, const QString& exercicio, QWidget* dono);
