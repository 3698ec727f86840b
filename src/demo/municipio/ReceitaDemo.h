#pragma once
// The revenue of the demo municipality: revenue codes and lines with their forecast and
// deductions, the extra-budgetary items, the collections of every month with the FUNDEB
// deductions and the bank's interest, the transfers between entities and the pension
// institute's contributions.

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>

#include "demo/municipio/EstadoMunicipio.h"

class ContabilidadeDemo;
class TesourariaDemo;

class ReceitaDemo : public ParteDoMunicipio {
 public:
  ReceitaDemo(EstadoMunicipio& estado, TesourariaDemo& tesouraria, ContabilidadeDemo& contabilidade)
      : ParteDoMunicipio(estado), tesouraria(tesouraria), contabilidade(contabilidade) {}

  void tabelas();
  void receitasPrevistas();
  void linhasDeReceita();
  void contasDasReceitas();
  void extras();
  void arrecadacoes(int mes);
  void transferencias(int mes);
  void patronalDoInstituto();

  // A revenue posting; one on a commitment (`pkemp`) names its liquidation `numsub` (0: none).
  int insereReceita(int ficha, const QDate& d, Centavos valor, int tipolanc, int fichaDeduz,
                    int pkemp, int numsub, int conta, const QString& historico);
  QString variacaoReceita(const QString& codre) const;
  // The first revenue line of an entity whose code starts with `prefixo`.
  const LinhaReceita& linhaReceita(int entidade, const QString& prefixo) const;
  // A contribution the pension institute collects from `origem`.
  void arrecadaInstituto(const LinhaReceita& lr, const QDate& d, Centavos valor,
                         const QString& origem);

 private:
  // Interest credited by the bank on the last working day of a month, booked on the next.
  struct Juros {
    const LinhaReceita* linha;
    QDate data;
    Centavos valor;
  };

  void arrecada(const LinhaReceita& r, const QDate& d, Centavos v, bool emTransito);
  void deduz(const LinhaReceita& r, const QDate& d, Centavos v);
  QString receitaNome(const QString& codre) const;
  void transfere(int origem, const QString& fonteOrigem, int destino, const QString& fonteDestino,
                 const QDate& d, Centavos valor, const QString& historico);

  TesourariaDemo& tesouraria;
  ContabilidadeDemo& contabilidade;

  int fichaDeducao = 0;
  QVector<Juros> juros;
  // The legislative's yearly share of the executive's resources (duodécimo).
  Centavos duodecimo = 0;
  // Revenue of the executive's health share per month (net), passed on to the health fund in
  // the next month.
  QMap<int, Centavos> saudeDoMes;
};
