/*
 * Runs nginx as a child process in a temporary folder that serves as its prefix. Both constructors
 * fill the folder, one with the content tree and one with a key and certificate, and then call
 * Start, which picks a port, writes the configuration and waits until nginx listens or has died.
 * The destructor kills and reaps the process before it removes the folder.
 */
#include "support/nginx.h"

#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

// One process, which keeps its user and so its death signal, and no path outside the prefix.
constexpr char kConfig[] = R"(
daemon off;
master_process off;
pid nginx.pid;
error_log error.log;
events {}
http {
  access_log off;
  client_body_temp_path temp;
  fastcgi_temp_path temp;
  proxy_temp_path temp;
  scgi_temp_path temp;
  uwsgi_temp_path temp;
  server {
    listen 127.0.0.1:%d %s;
    %s
  }
}
)";

constexpr char kTlsProxy[] = R"(
    ssl_certificate certificate.pem;
    ssl_certificate_key key.pem;
    location / { proxy_pass %s; }
)";

std::string MakeFolder() {
  std::string folder = fs::temp_directory_path() / "tumbleharvest-nginx-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("no folder for nginx");
  return folder + "/";
}

// A socket that is bound but does not listen: nginx can share its port, and no other test is given it.
int ReserveFreePort(int* port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t length = sizeof address;
  const int reservation = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  // The option has to be set before bind: Linux lets two sockets share a port if both have it and
  // neither is listening yet.
  if (setsockopt(reservation, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) ||
      bind(reservation, generic, length) || getsockname(reservation, generic, &length)) {
    throw std::runtime_error("no port for nginx");
  }
  *port = ntohs(address.sin_port);
  return reservation;
}

// The child is killed when this process ends.
pid_t Spawn(const std::vector<std::string>& command) {
  // Built before the fork, since the child of a process with several threads should not allocate
  // memory. The pointers lead into the command's own strings.
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start " + command[0]);
  if (child > 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Had the parent died before the call above, no signal would come; the child would then have
  // another parent and gives up here.
  if (getppid() == parent) execv(arguments[0], arguments.data());
  _exit(127);
}

bool Run(const std::vector<std::string>& command) {
  int status = -1;
  waitpid(Spawn(command), &status, 0);
  return status == 0;
}

}  // namespace

Nginx::Nginx() : folder(MakeFolder()) {
  fs::create_directory(folder + "content");
  // Only packs links into the built package; what is added beside it stays in the temporary
  // folder.
  fs::create_directory_symlink(Rig::PackageRoot() + "content/packs", folder + "content/packs");
  Start("root content;");
}

Nginx::Nginx(const std::string& upstream) : folder(MakeFolder()), secure(true) {
  // Without a certificate nginx does not start, and says why.
  Run({"/usr/bin/openssl", "req", "-x509", "-newkey", "ed25519", "-noenc", "-subj", "/CN=test", "-addext",
       "subjectAltName=IP:127.0.0.1", "-keyout", folder + "key.pem", "-out", CertificatePath()});
  Start(engine::format(kTlsProxy, upstream.c_str()));
}

void Nginx::Start(const std::string& directives) {
  // Held until nginx listens, so that the port is not given to another process in between.
  const int reservation = ReserveFreePort(&port);
  std::ofstream(folder + "nginx.conf")
      << engine::format(kConfig, port, secure ? "ssl" : "", directives.c_str());
  process = Spawn({"/usr/sbin/nginx", "-p", folder, "-c", "nginx.conf", "-e", "error.log"});

  // It writes this file once it listens.
  bool alive = true;
  while (alive && !fs::exists(folder + "nginx.pid")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Zero means that the child still runs; once it has ended, this call also reaps it.
    alive = waitpid(process, nullptr, WNOHANG) == 0;
  }
  close(reservation);
  if (alive) return;

  const std::string reason = engine::files::read(folder + "error.log");
  // The destructor does not run when a constructor throws, so the folder is removed here, after
  // its log is read.
  fs::remove_all(folder);
  throw std::runtime_error("nginx did not start; is it installed? " + reason);
}

Nginx::~Nginx() {
  kill(process, SIGKILL);
  waitpid(process, nullptr, 0);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::string Nginx::Url() const {
  return engine::format("%s://127.0.0.1:%d/", secure ? "https" : "http", port);
}

void Nginx::AddDailyPuzzle(const std::string& date) const {
  // The -B keeps Python from leaving compiled files among the tools.
  if (!Run({"/usr/bin/python3", "-B", TH_TOOLS "make_daily.py", folder + "content", "--date", date})) {
    throw std::runtime_error("no daily puzzle was made for " + date);
  }
}
