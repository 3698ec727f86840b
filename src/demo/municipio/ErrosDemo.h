#pragma once
// The faults planted in the demo municipality for the module to catch (tcepb-demo --erros), each
// with the export run that shows it.

#include <QList>
#include <QString>
#include <QVector>
#include <functional>

#include "demo/ErroPlantado.h"
#include "demo/municipio/EstadoMunicipio.h"
#include "layouts/ItensArquivo.h"

class TesourariaDemo;

class ErrosDemo : public ParteDoMunicipio {
 public:
  ErrosDemo(EstadoMunicipio& estado, TesourariaDemo& t) : ParteDoMunicipio(estado), tesouraria(t) {}

  // Plants the faults the options ask for, in the rows already written.
  void planta();

  // The faults planted, each with the run that shows it.
  const QVector<ErroPlantado>& plantados() const { return erros; }
  // The element the court's element table must leave out; empty when none.
  const QString& elementoForaDaTabelaTce() const { return elementoForaDaTabela; }

 private:
  void plantaUnidadeSemCodigo();
  void plantaErrosContasERelacionamentos();
  void erro(const QString& descricao, int entidade, int mes, const QList<int>& arquivos,
            int codigoSaida, const QString& esperado);
  void erroNaPrecondicao(const QString& descricao, const QString& mensagem);
  void erroNaVerificacao(const QString& descricao, int entidade, int mes, const QString& texto);
  void erroNoArquivo(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                     const QString& entrada);
  void erroNaParada(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                    const QString& mensagem);
  void erroNoEmpenho(const QString& descricao, const EmpenhoFeito& e, const QString& erro);
  bool paradoNaVerificacao(int entidade, int mes) const;
  const EmpenhoFeito* empenhoQueAparece(
      const std::function<bool(const EmpenhoFeito&)>& aceita) const;
  const LiquidacaoFeita* liquidacaoQueAparece(
      const std::function<bool(const LiquidacaoFeita&)>& aceita) const;

  TesourariaDemo& tesouraria;

  QVector<ErroPlantado> erros;
  // The element the court's element table leaves out.
  QString elementoForaDaTabela;
};
