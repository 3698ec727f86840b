#pragma once
// The registers of the demo municipality: its entities and installation record, the chart of
// accounts, the sources of funds, the creditors, the biddings and works its purchases use, the
// expense officers, the payroll groupings and the assets its purchases incorporate.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "demo/municipio/EstadoMunicipio.h"

class CadastrosDemo : public ParteDoMunicipio {
 public:
  explicit CadastrosDemo(EstadoMunicipio& estado) : ParteDoMunicipio(estado) {}

  void tabelas();
  void entidadesPlanoECredores();
  void responsaveis();
  void patrimonio();

  QString nomePessoa();
  void bemIncorporado(const Empenho& e, const QDate& d, Centavos valor, const QString& descr);
  int licitacao(const EmpenhoModelo& m, int entidade, int codif, Centavos valor, const QDate& d,
                const QString& objeto, bool engenharia, QString* proclic);
  int obra(const Empenho& e);
  int obraEmAndamento(const Empenho& e);
  QString nomeObra(int seq) const;

 private:
  QString nomeEmpresa();
  int novoCredor(const QString& nome, const QString& insmf, QVector<Credor>* lista);
  QString modalidadePara(const EmpenhoModelo& m, int entidade, Centavos valor, bool engenharia);

  QMap<QString, int> obras;  // action/unit -> SEQUENCIAL
  // Local bidding modalities: convite (CON4 purchases, CON7 works), tomada de preços (TOM3, TOM6),
  // concorrência (CCO2, CCO5), concurso (CS01), leilão (LEIL), dispensa (DI01, DI02),
  // inexigibilidade (IN01), pregão eletrônico (PE01) and presencial (PP01). The executive's first
  // biddings of the year take the modalities not seen yet, so that every one of them occurs.
  QStringList modalidadesCompra{QStringLiteral("CCO2"), QStringLiteral("TOM3"),
                                QStringLiteral("PE01"), QStringLiteral("CON4"),
                                QStringLiteral("PP01"), QStringLiteral("DI01")};
  QStringList modalidadesObra{QStringLiteral("CCO5"), QStringLiteral("TOM6"),
                              QStringLiteral("CON7"), QStringLiteral("DI02")};
};
