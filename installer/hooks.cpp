// Installer hooks.
namespace velmic {}
