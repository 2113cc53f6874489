#include <cstdio>
int main() { std::puts("swish"); return 0; }
