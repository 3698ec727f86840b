#pragma once
// The commitments the year before carried over to the demo municipality (restos a pagar): those
// of the extra-budgetary lines of the executive, the health fund and the legislative, cancelled,
// paid or still payable, the executive's monthly ones (cancelled, paid from two accounts,
// reversed and paid again, and a payroll), and those the executive keeps on appropriation lines
// of their own.

#include <QSet>

#include "demo/municipio/EstadoMunicipio.h"

class ContabilidadeDemo;
class DespesaDemo;
class OrcamentoDemo;
class PagamentosDemo;
class TesourariaDemo;

class RestosDemo : public ParteDoMunicipio {
 public:
  RestosDemo(EstadoMunicipio& estado, DespesaDemo& d, PagamentosDemo& p, OrcamentoDemo& o,
             TesourariaDemo& t, ContabilidadeDemo& c)
      : ParteDoMunicipio(estado),
        despesa(d),
        pagamentos(p),
        orcamento(o),
        tesouraria(t),
        contabilidade(c) {}

  void restosAPagar();
  void restosNoOrcamento();

 private:
  void restosDoExecutivoNoMes(int ent, QSet<int>& numeros);
  void folhaDosRestosDoExecutivo(int ent, QSet<int>& numeros);

  DespesaDemo& despesa;
  PagamentosDemo& pagamentos;
  OrcamentoDemo& orcamento;
  TesourariaDemo& tesouraria;
  ContabilidadeDemo& contabilidade;
};
