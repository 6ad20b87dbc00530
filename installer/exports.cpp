// The four exports the cabinet installer calls.
namespace velmic {}
