#include "engine/http_client.h"

#include "engine/log.h"

namespace engine {
namespace {
std::unique_ptr<HttpClient>& holder() {
  static std::unique_ptr<HttpClient> client;
  return client;
}
}  // namespace

HttpClient& HttpClient::instance() {
  auto& client = holder();
  if (!client) client.reset(new HttpClient());
  return *client;
}

void HttpClient::destroyInstance() {
  // Detach first so a call-back that runs during the teardown cannot reach the old client.
  std::unique_ptr<HttpClient> old = std::move(holder());
}

HttpClient::~HttpClient() {
  delivery_.close();
  worker_.reset();  // aborts the transfers and joins before the call-backs below go away
  pending_.clear();
}

uint64_t HttpClient::get(const std::string& url, const std::string& tag, Callback callback) {
  // Process-wide, so a request of a dropped client is never mistaken for one of the next.
  static uint64_t nextId = 1;
  const uint64_t id = nextId++;
  pending_[id] = Pending{url, tag, std::move(callback)};
  if (!isWebUrl(url)) {
    TransferOutcome outcome;
    outcome.error = TransferError::BadUrl;
    outcome.message = "not an http or https URL";
    postAnswer(delivery_, this, id, std::move(outcome));
    return id;
  }
  if (!worker_) worker_ = std::make_unique<TransferWorker>();
  TransferJob job;
  job.url = url;
  job.limits = limits_;
  // Runs on the worker: it may only post.
  job.finished = [delivery = delivery_, client = this, id](TransferOutcome&& outcome) {
    if (outcome.error == TransferError::Cancelled) return;
    postAnswer(delivery, client, id, std::move(outcome));
  };
  worker_->start(std::move(job));
  return id;
}

void HttpClient::postAnswer(const TransferDelivery& delivery, HttpClient* client, uint64_t id, TransferOutcome&& outcome) {
  delivery.post([client, id, outcome = std::move(outcome)]() mutable { client->deliver(id, std::move(outcome)); });
}

void HttpClient::deliver(uint64_t id, TransferOutcome&& outcome) {
  auto found = pending_.find(id);
  if (found == pending_.end()) return;
  Pending request = std::move(found->second);
  pending_.erase(found);

  HttpResponse response;
  response.succeeded = outcome.error == TransferError::None;
  response.statusCode = outcome.status;
  response.body = std::move(outcome.body);
  response.tag = std::move(request.tag);
  response.errorText = std::move(outcome.message);
  response.error = outcome.error;
  if (!response.succeeded) {
    logDetailFormat("http: GET %s failed (%s): %s", request.url.c_str(), describe(response.error),
                    response.errorText.c_str());
  }
  // Last: the call-back may destroy the client.
  if (request.callback) request.callback(response);
}

}  // namespace engine
