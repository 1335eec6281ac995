// Linked with one layer and the layers below it only: a layer that calls into a layer above it leaves a symbol
// undefined here, and the build fails naming it. The program is never run.
int main() { return 0; }
