/*
 * Builds the programme goal mapping screen on TelaRelacionamento with the RelacionamentoProgramas
 * definition. None of its three columns carries the extra true flag that the source screen sets.
 * It fills cds with AbreProgramas when the base class opens its data.
 */
#include "mapping/ui/TFrmRelacionarPrograma.h"

#include <QToolButton>

#include "base/Tdm.h"

TFrmRelacionarPrograma::TFrmRelacionarPrograma(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : TelaRelacionamento(dm, mensagens, RelacionamentoProgramas(), QStringLiteral("cdsPrograma"),
                         QStringLiteral("Informe o Objetivo do Milênio"),
                         QStringLiteral("   Relação de Programas do PPA"),
                         {{QStringLiteral("OBJ_MILENIO"), QStringLiteral(" OBJ Milênio"), 90},
                          {QStringLiteral("PROGRAMA"), QStringLiteral(" Programa"), 90},
                          {QStringLiteral("NOME"), QStringLiteral(" Descrição do Programa"), 500}},
                         parent) {
  BitAjuda->setVisible(false);  // this screen has no help topic
}

// Runs from the base showEvent, before CarregaTabela loads the court table that colours and
// describes each row.
void TFrmRelacionarPrograma::AbreDados() { AbreProgramas(m_dm.Conexao, cds); }
