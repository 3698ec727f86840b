#include "demo/MunicipioDemo.h"

#include "demo/municipio/ConstrucaoMunicipio.h"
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

MunicipioDemo::Impl::Impl(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o)
    : EstadoMunicipio(d, c, o),
      contabilidade(*this),
      tesouraria(*this),
      cadastros(*this),
      orcamento(*this, cadastros, contabilidade),
      receita(*this, tesouraria, contabilidade),
      pagamentos(*this, cadastros, receita, tesouraria, contabilidade),
      despesa(*this, cadastros, orcamento, pagamentos, contabilidade),
      restos(*this, despesa, pagamentos, orcamento, tesouraria, contabilidade),
      anexos(*this) {}

// The order of the parts is the order of the random draws and of the rows: a part added later
// goes where its data belongs in the year and draws nothing before the parts it follows.
void MunicipioDemo::Impl::gera(GravadorDemo& gravador) {
  g = &gravador;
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
  g->executa(
      QStringLiteral("UPDATE ORDPAG O SET VALOR = (SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                     "WHERE R.ORDPG = O.ORDPG AND R.VALOR > 0) WHERE O.VALOR IS NULL"));
  anexos.dadosDosAnexos();
  tesouraria.geradores();
  g->conclui();
  if (op.erros || op.unidadeSemCodigo) {
    plantaErros();
    g->conclui();
  }
}

MunicipioDemo::MunicipioDemo(const DadosDemo& dados, const CatalogoPcasp& catalogo,
                             const OpcoesMunicipio& opcoes)
    : d(new Impl(dados, catalogo, opcoes)) {}

MunicipioDemo::~MunicipioDemo() { delete d; }

void MunicipioDemo::gera(GravadorDemo& gravador) { d->gera(gravador); }

const QVector<ErroPlantado>& MunicipioDemo::errosPlantados() const { return d->erros; }

QString MunicipioDemo::elementoForaDaTabelaTce() const { return d->elementoForaDaTabela; }

int MunicipioDemo::unidadeGestoraPrefeitura() const { return d->dados.entidade(u'P').codaudesp; }

int MunicipioDemo::entidadePrefeitura() const { return d->dados.entidade(u'P').empresa; }
