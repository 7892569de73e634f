# Sourced by the scripts that build libraries for the web version: each build gets a folder
# of its own outside the work tree, keyed by what it is built from and by the compiler, and
# one builder at a time per machine fills it.
#   ${XDG_CACHE_HOME:-~/.cache}/rollway/web-deps/<name>-<key>

# web_cache_open NAME KEY_TEXT sets `root`, `key` and `prefix`. When that build is cached
# already it prints the folder and exits; otherwise it returns holding the build's lock (a
# second caller waits and then finds the cache filled).
web_cache_open() {
    local name="$1" key_text
    key_text="$2$(cat "${BASH_SOURCE[0]}"; emcc --version | sed -n 1p)"
    key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
    root="${XDG_CACHE_HOME:-$HOME/.cache}/rollway/web-deps"
    prefix="$root/$name-$key"
    mkdir -p "$root"
    exec 9>"$root/.$name.lock"
    flock 9
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        exit 0
    fi
}
