// Reading and writing organization files.
#include "CreatedList.h"

#include "CreatedOrg.h"

#include <istream>
#include <ostream>

namespace kestrel {

std::istream& CreatedUnit::read(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return in;
}

std::ostream& CreatedUnit::write(std::ostream& out, int) const
{
    return out;
}

std::istream& CreatedOrg::read(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return in;
}

std::ostream& CreatedOrg::write(std::ostream& out, int) const
{
    return out;
}

std::istream& CreatedList::read(std::istream& in)
{
    clear();
    in.setstate(std::ios::failbit);
    return in;
}

std::ostream& CreatedList::write(std::ostream& out) const
{
    return out;
}

} // namespace kestrel
