#pragma once
// The builder of the demo municipality: the shared state, the builders of the subsystems, and
// the faults planted for the module to catch (Erros.cpp), still written on the state itself.

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <tuple>

#include "demo/municipio/AnexosDemo.h"
#include "demo/municipio/CadastrosDemo.h"
#include "demo/municipio/ContabilidadeDemo.h"
#include "demo/municipio/DespesaDemo.h"
#include "demo/municipio/EstadoMunicipio.h"
#include "demo/municipio/OrcamentoDemo.h"
#include "demo/municipio/PagamentosDemo.h"
#include "demo/municipio/ReceitaDemo.h"
#include "demo/municipio/RestosDemo.h"
#include "demo/municipio/TesourariaDemo.h"

enum class Arquivo;

struct MunicipioDemo::Impl : EstadoMunicipio {
  using Lancto = demo::Lancto;

  Impl(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o);

  // The whole municipality, in its fixed order (MunicipioDemo.cpp).
  void gera(GravadorDemo& gravador);

  ContabilidadeDemo contabilidade;
  TesourariaDemo tesouraria;
  CadastrosDemo cadastros;
  OrcamentoDemo orcamento;
  ReceitaDemo receita;
  PagamentosDemo pagamentos;
  DespesaDemo despesa;
  RestosDemo restos;
  AnexosDemo anexos;

  QVector<ErroPlantado> erros;
  // The element the court's element table leaves out (Erros.cpp).
  QString elementoForaDaTabela;

  // ---- Erros.cpp -----------------------------------------------------------------------------
  void plantaErros();
  void plantaUnidadeSemCodigo();
  void erroNaPrecondicao(const QString& descricao, const QString& mensagem);
  void erroNaVerificacao(const QString& descricao, int entidade, int mes, const QString& texto);
  void erroNoArquivo(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                     const QString& entrada);
  void erroNaParada(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                    const QString& mensagem);
  void plantaErrosContasERelacionamentos();
  void erroNoEmpenho(const QString& descricao, const EmpenhoFeito& e, const QString& erro);
  bool paradoNaVerificacao(int entidade, int mes) const;
  const EmpenhoFeito* empenhoQueAparece(
      const std::function<bool(const EmpenhoFeito&)>& aceita) const;
  const LiquidacaoFeita* liquidacaoQueAparece(
      const std::function<bool(const LiquidacaoFeita&)>& aceita) const;
};
