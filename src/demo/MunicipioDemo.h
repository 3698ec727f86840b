#pragma once
// The synthetic municipality of the demo installation: its registers, its budget and a year of
// execution (revenue, commitments, liquidations, payments, withholdings, carried-over
// commitments, transfers, decrees, bank reconciliation and the journal that records all of it),
// written to the year's database. The same data rules, options and PCASP catalogue give the
// same rows.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "demo/DadosDemo.h"
#include "demo/ErroPlantado.h"

class GravadorDemo;
namespace fb {
class Connection;
}

struct OpcoesMunicipio {
  int ano = 2017;
  int escala = 1;   // 1 a small town; 50 a state capital
  // Plant the faults that the module must catch, each shown by the export of one month of one
  // entity.
  bool erros = false;
  // Plant the budget unit without court code, which stops the export of every month and entity
  // before any file (and so hides every other fault).
  bool unidadeSemCodigo = false;
  // The installation of the municipal chamber: the suite's default entity is the legislative
  // (the acts it prints are ordinances, not decrees).
  bool camara = false;
};

// What the PCASP reference database says about the categories and revenue codes the demo uses.
struct CatalogoPcasp {
  struct Categoria {
    QString nome, contaVariacao, contaCompeten;
  };
  struct Receita {
    QString nome, contaVariacao;
  };
  QHash<QString, Categoria> categorias;  // by CATEC digits with the sub-element (3390390500)
  QHash<QString, Receita> receitas;      // by the code's eight digits (17210102)

  // Reads the rules of PB for `ano` (the nearest year present when `ano` has none).
  static CatalogoPcasp carrega(fb::Connection& pcasp, int ano);
};

class MunicipioDemo {
 public:
  MunicipioDemo(const DadosDemo& dados, const CatalogoPcasp& catalogo, const OpcoesMunicipio& opcoes);
  ~MunicipioDemo();
  MunicipioDemo(const MunicipioDemo&) = delete;
  MunicipioDemo& operator=(const MunicipioDemo&) = delete;

  // Writes the whole municipality through `gravador`, and the faults the options ask for.
  void gera(GravadorDemo& gravador);

  // The faults planted, each with the run that shows it (the installation's folders left empty).
  const QVector<ErroPlantado>& errosPlantados() const;

  // The element the court's element table must leave out, for a planted fault; empty when none.
  QString elementoForaDaTabelaTce() const;

  // Court managing-unit code and number of the executive entity, for the export command.
  int unidadeGestoraPrefeitura() const;
  int entidadePrefeitura() const;

 private:
  struct Impl;
  Impl* d;
};
