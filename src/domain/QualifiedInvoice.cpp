#include "domain/QualifiedInvoice.h"

namespace QualifiedInvoice {

ConsumptionTax::TaxClass printedClass(IssuerKind issuer, ConsumptionTax::TaxClass chosen)
{
    using ConsumptionTax::TaxClass;
    return issuer == IssuerKind::Qualified && chosen == TaxClass::None ? TaxClass::Standard : chosen;
}

} // namespace QualifiedInvoice
