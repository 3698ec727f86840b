#include "demo/MunicipioDemo.h"

#include "demo/municipio/AnexosDemo.h"
#include "demo/municipio/CadastrosDemo.h"
#include "demo/municipio/ContabilidadeDemo.h"
#include "demo/municipio/DespesaDemo.h"
#include "demo/municipio/ErrosDemo.h"
#include "demo/municipio/EstadoMunicipio.h"
#include "demo/municipio/OrcamentoDemo.h"
#include "demo/municipio/PagamentosDemo.h"
#include "demo/municipio/ReceitaDemo.h"
#include "demo/municipio/RestosDemo.h"
#include "demo/municipio/TesourariaDemo.h"
#include "platform/Firebird.h"

CatalogoPcasp CatalogoPcasp::carrega(fb::Connection& pcasp, int ano) {
  CatalogoPcasp c;
  const QVariant perto = pcasp.scalar(
      QStringLiteral("SELECT FIRST 1 ANO FROM TABCATEC WHERE UF = 'PB' ORDER BY ABS(ANO - ?), ANO"),
      {ano});
  const int usado = perto.isNull() ? ano : perto.toInt();
  fb::Query q(pcasp,
              QStringLiteral("SELECT CATEC, NOME, CONTA_VARIACAO, CONTA_COMPETEN FROM TABCATEC "
                             "WHERE UF = 'PB' AND ANO = ?"));
  q.bindAll({usado});
  q.open();
  while (q.next())
    c.categorias.insert(q.value(0).toString(),
                        {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  fb::Query r(pcasp, QStringLiteral("SELECT CODRE, NOME, CONTA_VARIACAO FROM TABRECEITA "
                                    "WHERE UF = 'PB' AND ANO = ?"));
  r.bindAll({usado});
  r.open();
  while (r.next())
    c.receitas.insert(r.value(0).toString(), {r.value(1).toString(), r.value(2).toString()});
  return c;
}

// The builder of the demo municipality: the shared state and the builder of each subsystem, each
// given the builders it uses.
struct MunicipioDemo::Impl {
  Impl(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o);

  // The whole municipality, in its fixed order.
  void gera(GravadorDemo& gravador);

  EstadoMunicipio mun;
  ContabilidadeDemo contabilidade;
  TesourariaDemo tesouraria;
  CadastrosDemo cadastros;
  OrcamentoDemo orcamento;
  ReceitaDemo receita;
  PagamentosDemo pagamentos;
  DespesaDemo despesa;
  RestosDemo restos;
  AnexosDemo anexos;
  ErrosDemo erros;
};

MunicipioDemo::Impl::Impl(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o)
    : mun(d, c, o),
      contabilidade(mun),
      tesouraria(mun),
      cadastros(mun),
      orcamento(mun, cadastros, contabilidade),
      receita(mun, tesouraria, contabilidade),
      pagamentos(mun, cadastros, receita, tesouraria, contabilidade),
      despesa(mun, cadastros, orcamento, pagamentos, contabilidade),
      restos(mun, despesa, pagamentos, orcamento, tesouraria, contabilidade),
      anexos(mun),
      erros(mun, tesouraria) {}

// The order of the parts is the order of the random draws and of the rows: a part added later
// goes where its data belongs in the year and draws nothing before the parts it follows.
void MunicipioDemo::Impl::gera(GravadorDemo& gravador) {
  mun.g = &gravador;
  cadastros.tabelas();
  orcamento.tabelas();
  receita.tabelas();
  despesa.tabelas();
  pagamentos.tabelas();
  tesouraria.tabelas();
  contabilidade.tabelas();

  // Registers and the budget: the revenue forecast sizes the appropriations, which size the
  // pension institute's contributions; the accounts start with the resources in hand.
  cadastros.entidadesPlanoECredores();
  orcamento.unidadesEAcoes();
  orcamento.linhasDeDespesa();
  receita.receitasPrevistas();
  orcamento.dotacoes();
  receita.linhasDeReceita();
  tesouraria.contasBancarias();
  receita.contasDasReceitas();
  receita.extras();
  cadastros.responsaveis();
  cadastros.patrimonio();
  orcamento.categorias();
  orcamento.orcamentoInicial();

  // The year: what the previous year left, then month by month.
  restos.restosAPagar();
  restos.restosNoOrcamento();
  for (int mes = 1; mes <= 12; ++mes) {
    orcamento.decretos(mes);
    receita.arrecadacoes(mes);
    despesa.iniciaMes();
    despesa.folha(mes);
    despesa.variedadeDoMes(mes);
    despesa.despesas(mes);
    receita.transferencias(mes);
  }
  pagamentos.repasses();
  receita.patronalDoInstituto();
  contabilidade.encerramentoDoExercicio();
  contabilidade.contasDeControle();
  tesouraria.conciliacao();
  mun.g->executa(
      QStringLiteral("UPDATE ORDPAG O SET VALOR = (SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                     "WHERE R.ORDPG = O.ORDPG AND R.VALOR > 0) WHERE O.VALOR IS NULL"));
  anexos.dadosDosAnexos();
  tesouraria.geradores();
  mun.g->conclui();
  if (mun.op.erros || mun.op.unidadeSemCodigo) {
    erros.planta();
    mun.g->conclui();
  }
}

MunicipioDemo::MunicipioDemo(const DadosDemo& dados, const CatalogoPcasp& catalogo,
                             const OpcoesMunicipio& opcoes)
    : d(new Impl(dados, catalogo, opcoes)) {}

MunicipioDemo::~MunicipioDemo() { delete d; }

void MunicipioDemo::gera(GravadorDemo& gravador) { d->gera(gravador); }

const QVector<ErroPlantado>& MunicipioDemo::errosPlantados() const { return d->erros.plantados(); }

QString MunicipioDemo::elementoForaDaTabelaTce() const {
  return d->erros.elementoForaDaTabelaTce();
}

int MunicipioDemo::unidadeGestoraPrefeitura() const {
  return d->mun.dados.entidade(u'P').codaudesp;
}

int MunicipioDemo::entidadePrefeitura() const { return d->mun.dados.entidade(u'P').empresa; }
