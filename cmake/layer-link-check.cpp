// Linked with the whole of one layer's library and only the layers below it: a
// symbol the layer takes from a layer above it is then left undefined, and the link
// fails. Never run.
int main() {
    return 0;
}
