#pragma once
// What the court's annexes need beyond the year's bookkeeping: real estate and an extraordinary
// credit.

#include "demo/municipio/EstadoMunicipio.h"

class AnexosDemo : public ParteDoMunicipio {
 public:
  explicit AnexosDemo(EstadoMunicipio& estado) : ParteDoMunicipio(estado) {}

  void dadosDosAnexos();
};
